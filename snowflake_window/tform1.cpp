// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/tform1.h"

#include "snowflake_window/enter_clicks.h"
#include "snowflake_window/error_box.h"
#include "snowflake_window/form_font.h"
#include "snowflake_window/snowflake_drawing.h"

#include <QCloseEvent>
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
    for (QAbstractButton* button : {BSuivant, BPrecedent, BQuitter}) {
        EnterClicks::Install(*button);
    }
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
    DescribeDrawing();
}

void TForm1::DescribeDrawing() {
    PaintBox1->setAccessibleDescription(QStringLiteral("Génération %1, %2 côtés")
                                            .arg(Model.Generation())
                                            .arg(3 * Model.SidesPerEdge()));
}

void TForm1::DrawSnowflake(const TVertex* First, std::uint16_t Number) {
    if (ClearBeforeDraw) {
        BoxSize = PaintBoxWidth();
        ClearSquare();
    }
    nivex::DrawSnowflake(PaintBox1->Canvas(), Model, First, Number, BoxSize);
    PaintBox1->ShowDrawing();
    DescribeDrawing();
}

void TForm1::DrawSnowflakeOn(TCanvas& canvas, StepControl* control) {
    if (ClearBeforeDraw) {
        nivex::ClearSquare(canvas, BoxSize);
    }
    nivex::DrawSnowflake(canvas, Model, Model.FirstVertex(), Model.Generation(), BoxSize, control);
}

void TForm1::RunStep(std::uint16_t target, std::uint64_t units, const StepChange& change,
                     const std::function<void()>& undo) {
    TCanvas draft = PaintBox1->Canvas();
    const bool done = Steps.Run(*this, QStringLiteral("Génération %1 en cours…").arg(target), units,
                                [&](StepControl& control) {
                                    change(draft, control);
                                    try {
                                        DrawSnowflakeOn(draft, &control);
                                    } catch (const StepCancelled&) {
                                        undo();
                                        throw;
                                    }
                                });
    if (done) {
        PaintBox1->Canvas().SetImage(draft.Image());
        PaintBox1->ShowDrawing();
        DescribeDrawing();
    }
}

void TForm1::AfterStep() {
    if (closeAfterStep_) {
        closeAfterStep_ = false;
        close();
    } else if (repaintAfterStep_) {
        repaintAfterStep_ = false;
        PaintBox1->ScheduleRepaint();
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (Steps.Running()) {
        // The step stops within a fraction of a second, and the window closes then.
        Steps.Cancel();
        closeAfterStep_ = true;
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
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
    if (Steps.Running()) {
        // The model is changing; the picture as it was stays up until the step ends.
        repaintAfterStep_ = true;
        return;
    }
    RunHandler([this] {
        ClearSquare();
        DrawSnowflake(Model.FirstVertex(), Model.Generation());
    });
}

void TForm1::BSuivantClick() {
    if (Steps.Running()) {
        return;
    }
    RunHandler([this] {
        if (ClearBeforeDraw) {
            BoxSize = PaintBoxWidth();
        }
        // Refining the segments, then drawing four times as many.
        const std::uint64_t segments = 3 * Model.SidesPerEdge();
        RunStep(
            static_cast<std::uint16_t>(Model.Generation() + 1), 5 * segments,
            [this](TCanvas&, StepControl& control) { Model.NextGeneration(control); },
            [this] { Model.PreviousGeneration(); });
    });
    AfterStep();
}

void TForm1::BPrecedentClick() {
    if (Steps.Running()) {
        return;
    }
    RunHandler([this] {
        if (Model.Generation() == 1) {
            return;
        }
        const std::uint64_t segments = 3 * Model.SidesPerEdge() / 4;
        const std::uint16_t square = BoxSize;
        if (ClearBeforeDraw) {
            BoxSize = PaintBoxWidth();
        }
        RunStep(
            static_cast<std::uint16_t>(Model.Generation() - 1), segments,
            [this, square](TCanvas& draft, StepControl&) {
                nivex::ClearSquare(draft, square);
                Model.PreviousGeneration();
            },
            // The step back kept the vertices it took out, where they were.
            [this] { Model.NextGeneration(); });
    });
    AfterStep();
}

void TForm1::BQuitterClick() {
    if (Steps.Running()) {
        return;
    }
    close();
}

void TForm1::Couleurdudessin1Click() {
    if (Steps.Running()) {
        return;
    }
    RunHandler([this] {
        if (ColorDialog1.Execute(this)) {
            PaintBox1->Canvas().SetPenColor(ColorDialog1.Color);
            Redraw();
        }
    });
}

void TForm1::Couleurdefond2Click() {
    if (Steps.Running()) {
        return;
    }
    RunHandler([this] {
        if (ColorDialog1.Execute(this)) {
            PaintBox1->SetColor(ColorDialog1.Color);
            Redraw();
        }
    });
}

void TForm1::Recommncer1Click() {
    if (Steps.Running()) {
        return;
    }
    RunHandler([this] {
        Model.BuildTriangle(BoxSize);
        Redraw();
    });
}

void TForm1::Sanstapeprcdente1Click() {
    if (Steps.Running()) {
        return;
    }
    ClearBeforeDraw = true;
}

void TForm1::Avectapeprcdente1Click() {
    if (Steps.Running()) {
        return;
    }
    ClearBeforeDraw = false;
}

} // namespace nivex
