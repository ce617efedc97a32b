#include "snowflake_window/tform1.h"

#include "snowflake/snowflake.h"
#include "snowflake_window/error_box.h"
#include "snowflake_window/form_font.h"
#include "snowflake_window/snowflake_drawing.h"

#include <QIcon>
#include <QScreen>

namespace nivex {

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    Form1 = this;
    setFont(FormFont());
    setupUi(this);
    // The desktop's icon; the small size is drawn for itself, not scaled down.
    QIcon icon(QStringLiteral(":/icon/256.png"));
    icon.addFile(QStringLiteral(":/icon/48.png"));
    setWindowIcon(icon);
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

void TForm1::FormCreate() {
    RunHandler([] { InitSnowflake(); });
}

void TForm1::PaintBox1Paint() {
    RunHandler([] {
        ClearSquare();
        DrawSnowflake(FirstVertex, Generation);
    });
}

void TForm1::BSuivantClick() {
    RunHandler([] {
        NextGeneration();
        DrawSnowflake(FirstVertex, Generation);
    });
}

void TForm1::BPrecedentClick() {
    RunHandler([] {
        if (Generation == 1) {
            return;
        }
        ClearSquare();
        PreviousGeneration();
        DrawSnowflake(FirstVertex, Generation);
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
    RunHandler([] {
        BuildTriangle(BoxSize);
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
