// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/tform1.h"

#include "snowflake_window/enter_clicks.h"
#include "snowflake_window/error_box.h"
#include "snowflake_window/form_font.h"
#include "snowflake_window/paint_box.h"
#include "ui_tform1.h"

#include <QCloseEvent>
#include <QIcon>
#include <QScopeGuard>
#include <QScreen>

namespace nivex {

namespace {

// What assistive tools say of the drawing.
QString Description(const Snowflake& model) {
    return QStringLiteral("Génération %1, %2 côtés")
        .arg(model.Generation())
        .arg(3 * model.SidesPerEdge());
}

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), ui_(std::make_unique<Ui::TForm1>()) {
    setFont(FormFont());
    ui_->setupUi(this);
    paintBox_ = ui_->PaintBox1;
    // The desktop's icon; the small size is drawn for itself, not scaled down.
    QIcon icon(QStringLiteral(":/icon/256.png"));
    icon.addFile(QStringLiteral(":/icon/48.png"));
    setWindowIcon(icon);
    for (QAbstractButton* button : {ui_->BSuivant, ui_->BPrecedent, ui_->BQuitter}) {
        EnterClicks::Install(*button);
    }
    FormCreate();
}

TForm1::~TForm1() = default;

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

void TForm1::closeEvent(QCloseEvent* event) {
    if (steps_.Running()) {
        // The step stops within a fraction of a second, and the window closes then.
        steps_.Cancel();
        closeAfterStep_ = true;
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

std::uint16_t TForm1::PaintBoxWidth() const {
    return static_cast<std::uint16_t>(paintBox_->width());
}

TForm1::RepaintKey TForm1::CurrentKey() {
    const TCanvas& canvas = paintBox_->Canvas();
    return {revision_,
            canvas.PenColor().rgb(),
            paintBox_->Color().rgb(),
            paintBox_->font(),
            paintBox_->LabelColor().rgb(),
            boxSize_,
            canvas.Image().size(),
            canvas.Scale()};
}

void TForm1::InitSnowflake() {
    clearBeforeDraw_ = true;
    paintBox_->SetColor(Qt::white);
    paintBox_->Canvas().SetPenColor(Qt::red);
    boxSize_ = PaintBoxWidth();
    model_.BuildTriangle(boxSize_);
    ++revision_;
    paintBox_->setAccessibleDescription(Description(model_));
}

std::optional<TForm1::Drawing> TForm1::RunCommand(std::uint16_t drawn,
                                                  const std::vector<StepPhase>& phases,
                                                  const Command& command, bool cancellable) {
    // A copy of its own, taken here: the step's thread then shares nothing with the picture.
    const TCanvas& canvas = paintBox_->Canvas();
    Drawing drawing{canvas, {}};
    drawing.Canvas.SetImage(canvas.Image().copy());
    const bool done = steps_.Run(*this, QStringLiteral("Génération %1 en cours…").arg(drawn),
                                 phases,
                                 [&](StepControl& control) {
                                     command(drawing.Canvas, control);
                                     drawing.Description = Description(model_);
                                 },
                                 cancellable);
    if (!done) {
        return std::nullopt;
    }
    return drawing;
}

void TForm1::ShowDrawing(Drawing drawing, Drawn drawn) {
    paintBox_->Canvas() = std::move(drawing.Canvas);
    if (drawn == Drawn::Whole) {
        repainted_ = CurrentKey();
        repaintOwed_ = false;
    } else {
        repainted_.reset();
    }
    paintBox_->ShowDrawing();
    paintBox_->setAccessibleDescription(drawing.Description);
}

void TForm1::OweRepaint() {
    repaintOwed_ = true;
    if (!repaintQueued_) {
        repaintQueued_ = true;
        QMetaObject::invokeMethod(this, &TForm1::RepaintLater, Qt::QueuedConnection);
    }
}

void TForm1::RepaintLater() {
    repaintQueued_ = false;
    // A step that runs queues it again when it ends.
    if (!repaintOwed_ || steps_.Running()) {
        return;
    }
    RunHandler([this] {
        const DrawingMode mode = Mode();
        if (auto drawing = RunCommand(model_.Generation(), RepaintPhases(model_),
                                      [this, mode](TCanvas& draft, StepControl& control) {
                                          Repaint(model_, draft.Square(), mode, &control);
                                      })) {
            ShowDrawing(std::move(*drawing), Drawn::Whole);
        }
    });
    // Cancelled or failed, the picture as it was stays up until the next uncovering.
    repaintOwed_ = false;
    AfterStep();
}

void TForm1::AfterStep() {
    if (closeAfterStep_) {
        closeAfterStep_ = false;
        close();
    } else if (repaintOwed_) {
        OweRepaint();
    }
}

void TForm1::FormCreate() {
    RunHandler([this] { InitSnowflake(); });
}

void TForm1::PaintBox1Paint() {
    if (repainted_ == CurrentKey()) {
        // The picture is what the repaint would draw.
        repaintOwed_ = false;
        return;
    }
    // A step changes the model meanwhile; a long drawing would hold up the window.
    if (steps_.Running() || 3 * model_.SidesPerEdge() > drawnAtOnce_) {
        OweRepaint();
        return;
    }
    RunHandler([this] {
        const TCanvas& canvas = paintBox_->Canvas();
        Drawing drawing{canvas, Description(model_)};
        drawing.Canvas.SetImage(canvas.Image().copy());
        Repaint(model_, drawing.Canvas.Square(), Mode(), nullptr);
        ShowDrawing(std::move(drawing), Drawn::Whole);
    });
}

void TForm1::BSuivantClick() {
    if (steps_.Running()) {
        return;
    }
    RunHandler([this] {
        if (clearBeforeDraw_) {
            boxSize_ = PaintBoxWidth();
        }
        const DrawingMode mode = Mode();
        // Drawn over the picture, the step comes after the repaint that the picture owes.
        const bool repaintFirst = !mode.ClearBeforeDraw && repaintOwed_;
        repaintOwed_ = repaintOwed_ && !repaintFirst;
        auto stillOwed = qScopeGuard([&] { repaintOwed_ = repaintOwed_ || repaintFirst; });
        std::vector<StepPhase> phases = NextGenerationPhases(model_);
        if (repaintFirst) {
            phases.insert(phases.begin(), RepaintPhases(model_).front());
        }
        auto drawing = RunCommand(static_cast<std::uint16_t>(model_.Generation() + 1), phases,
                                  [this, mode, repaintFirst](TCanvas& draft, StepControl& control) {
                                      if (repaintFirst) {
                                          Repaint(model_, draft.Square(), mode, &control);
                                          control.NextPhase();
                                      }
                                      NextGenerationCommand(model_, draft.Square(), mode, control);
                                  });
        if (drawing) {
            stillOwed.dismiss();
            ++revision_;
            ShowDrawing(std::move(*drawing), mode.ClearBeforeDraw ? Drawn::Whole : Drawn::Over);
        }
    });
    AfterStep();
}

void TForm1::BPrecedentClick() {
    if (steps_.Running()) {
        return;
    }
    RunHandler([this] {
        if (model_.Generation() == 1) {
            return;
        }
        const std::uint16_t cleared = boxSize_;
        if (clearBeforeDraw_) {
            boxSize_ = PaintBoxWidth();
        }
        const DrawingMode mode = Mode();
        auto drawing = RunCommand(static_cast<std::uint16_t>(model_.Generation() - 1),
                                  PreviousGenerationPhases(model_),
                                  [this, cleared, mode](TCanvas& draft, StepControl& control) {
                                      PreviousGenerationCommand(model_, draft.Square(), cleared, mode,
                                                                control);
                                  });
        if (drawing) {
            ++revision_;
            ShowDrawing(std::move(*drawing), Drawn::Whole);
        }
    });
    AfterStep();
}

void TForm1::BQuitterClick() {
    if (steps_.Running()) {
        return;
    }
    close();
}

void TForm1::RedrawInChosenColour(Colour colour) {
    if (!colorDialog_.Execute(this)) {
        return;
    }
    const QColor chosen = colorDialog_.Color;
    boxSize_ = PaintBoxWidth();
    const DrawingMode mode = Mode();
    // The labels stand out from the new background as the repaint would make them.
    const QFont font = paintBox_->font();
    const QColor labels = paintBox_->LabelColorOn(chosen);
    auto drawing = RunCommand(model_.Generation(), RepaintPhases(model_),
                              [this, colour, chosen, mode, font, labels](TCanvas& draft,
                                                                         StepControl& control) {
                                  if (colour == Colour::Drawing) {
                                      draft.SetPenColor(chosen);
                                  } else {
                                      draft.SetBrushColor(chosen);
                                      draft.SetFont(font, labels);
                                  }
                                  Repaint(model_, draft.Square(), mode, &control);
                              });
    if (!drawing) {
        return;
    }
    // Drawn as the repaint that a new background asks for would draw it, which then finds
    // nothing left to draw.
    if (colour == Colour::Background) {
        paintBox_->SetColor(chosen);
    }
    ShowDrawing(std::move(*drawing), Drawn::Whole);
}

void TForm1::Couleurdudessin1Click() {
    if (steps_.Running()) {
        return;
    }
    RunHandler([this] { RedrawInChosenColour(Colour::Drawing); });
    AfterStep();
}

void TForm1::Couleurdefond2Click() {
    if (steps_.Running()) {
        return;
    }
    RunHandler([this] { RedrawInChosenColour(Colour::Background); });
    AfterStep();
}

void TForm1::Recommncer1Click() {
    if (steps_.Running()) {
        return;
    }
    RunHandler([this] {
        const std::uint16_t side = boxSize_;
        boxSize_ = PaintBoxWidth();
        const DrawingMode mode = Mode();
        if (auto drawing = RunCommand(
                1, RestartPhases(),
                [this, side, mode](TCanvas& draft, StepControl& control) {
                    RestartCommand(model_, draft.Square(), side, mode, control);
                },
                false)) {
            ++revision_;
            ShowDrawing(std::move(*drawing), Drawn::Whole);
        }
    });
    AfterStep();
}

void TForm1::Sanstapeprcdente1Click() {
    if (steps_.Running()) {
        return;
    }
    clearBeforeDraw_ = true;
}

void TForm1::Avectapeprcdente1Click() {
    if (steps_.Running()) {
        return;
    }
    clearBeforeDraw_ = false;
}

} // namespace nivex
