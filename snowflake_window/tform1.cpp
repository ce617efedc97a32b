#include "snowflake_window/tform1.h"

#include "snowflake_window/error_box.h"
#include "snowflake_window/form_font.h"
#include "snowflake_window/snowflake_drawing.h"

#include <QScreen>

namespace nivex {

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    Form1 = this;
    setFont(FormFont());
    setupUi(this);
    FormCreate();
}

void TForm1::showEvent(QShowEvent* event) {
    // Opens centred on the screen; only at the first showing, when the size is settled.
    if (!centred_) {
        centred_ = true;
        if (QScreen* s = screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(s->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QMainWindow::showEvent(event);
}

TForm1::~TForm1() {
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

std::uint16_t TForm1::PaintBoxWidth() const {
    return static_cast<std::uint16_t>(PaintBox1->width());
}

void TForm1::ClearSquare() {
    nivex::ClearSquare(PaintBox1->Canvas(), BoxSize);
}

void TForm1::InitSnowflake() {
    ClearBeforeDraw = true;
    PaintBox1->SetColor(Qt::white);
    PaintBox1->Canvas().SetPenColor(Qt::red);
    BoxSize = PaintBoxWidth();
    Model.BuildTriangle(BoxSize);
}

void TForm1::DrawSnowflake(const TVertex* First, std::uint16_t Number) {
    if (ClearBeforeDraw) {
        BoxSize = PaintBoxWidth();
        ClearSquare();
    }
    nivex::DrawSnowflake(PaintBox1->Canvas(), Model, First, Number, BoxSize);
    PaintBox1->ShowDrawing();
}

void TForm1::Redraw() {
    BoxSize = PaintBoxWidth();
    ClearSquare();
    DrawSnowflake(Model.FirstVertex(), Model.Generation());
}

void TForm1::FormCreate() {
    RunHandler([this] { InitSnowflake(); });
}

void TForm1::PaintBox1Paint() {
    RunHandler([this] {
        ClearSquare();
        DrawSnowflake(Model.FirstVertex(), Model.Generation());
    });
}

void TForm1::BSuivantClick() {
    RunHandler([this] {
        Model.NextGeneration();
        DrawSnowflake(Model.FirstVertex(), Model.Generation());
    });
}

void TForm1::BPrecedentClick() {
    RunHandler([this] {
        if (Model.Generation() == 1) {
            return;
        }
        ClearSquare();
        Model.PreviousGeneration();
        DrawSnowflake(Model.FirstVertex(), Model.Generation());
    });
}

void TForm1::BQuitterClick() {
    close();
}

void TForm1::Couleurdudessin1Click() {
    RunHandler([this] {
        if (ColorDialog1.Execute(this)) {
            PaintBox1->Canvas().SetPenColor(ColorDialog1.Color);
            Redraw();
        }
    });
}

void TForm1::Couleurdefond2Click() {
    RunHandler([this] {
        if (ColorDialog1.Execute(this)) {
            PaintBox1->SetColor(ColorDialog1.Color);
            Redraw();
        }
    });
}

void TForm1::Recommncer1Click() {
    RunHandler([this] {
        Model.BuildTriangle(BoxSize);
        Redraw();
    });
}

void TForm1::Sanstapeprcdente1Click() {
    ClearBeforeDraw = true;
}

void TForm1::Avectapeprcdente1Click() {
    ClearBeforeDraw = false;
}

} // namespace nivex
