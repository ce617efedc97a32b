// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/tform1.h"

#include "snowflake_window/enter_clicks.h"
#include "snowflake_window/error_box.h"
#include "snowflake_window/form_font.h"
#include "snowflake_window/loupe_window.h"
#include "snowflake_window/measures_window.h"
#include "snowflake_window/paint_box.h"
#include "ui_tform1.h"

#include <QCloseEvent>
#include <QIcon>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace nivex {

// A copy of the picture that a step draws on; committed, it becomes the paint box's picture,
// with the new background that it was drawn for, if any. The step draws its pixels alone: the
// labels' text, which Qt's painter draws, is the window's thread's to write once the step is
// committed, so that the step's threads never use Qt's painting, nor the threads that Qt's
// painting shares out its work to, which the window's own painting waits for.
class TForm1::Draft : public SquareDraft {
public:
    Draft(TForm1& form, const TCanvas& canvas, std::optional<QColor> background)
        : form_(form), canvas_(canvas), background_(background) {
        // A copy of its own, taken here: the step's thread then shares nothing with the picture.
        canvas_.SetImage(canvas.Image().copy());
    }
    TCanvas& Picture() { return canvas_; }

    SquareCanvas Canvas() override { return {canvas_.Pixels()}; }
    void Commit() noexcept override {
        // Drawn as the repaint that a new background asks for would draw it, which then finds
        // nothing left to draw.
        if (background_) {
            form_.paintBox_->SetColor(*background_);
        }
        form_.paintBox_->Canvas() = std::move(canvas_);
    }

private:
    TForm1& form_;
    TCanvas canvas_;
    std::optional<QColor> background_;
};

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
    // The client in a scroll area of no frame of its own, which scrolls only where the screen
    // is too small for the form.
    formSize_ = size();
    QWidget* client = takeCentralWidget();
    client->resize(client->minimumSize());
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ClientScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(client);
    setCentralWidget(scroll);
    resize(formSize_);
    FormCreate();
}

TForm1::~TForm1() {
    // The views go before the model that their threads read.
    delete measures_;
    delete loupe_;
}

void TForm1::showEvent(QShowEvent* event) {
    // Opens centred on the screen; only at the first showing, when the size is settled.
    if (!centred_) {
        centred_ = true;
        FitScreen();
        if (QScreen* s = screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(s->availableGeometry().center());
            move(frame.topLeft());
        }
        auto* frameWatch = new QTimer(this);
        int looks = 0;
        QObject::connect(frameWatch, &QTimer::timeout, this, [this, frameWatch, looks]() mutable {
            FitNewFrame();
            if (++looks == 30) {
                frameWatch->deleteLater();
            }
        });
        frameWatch->start(100);
    }
    QMainWindow::showEvent(event);
}

QMargins TForm1::Frame() const {
    const QRect inside = geometry();
    const QRect outer = frameGeometry();
    return {inside.left() - outer.left(), inside.top() - outer.top(),
            outer.right() - inside.right(), outer.bottom() - inside.bottom()};
}

// The frame is known only once the window manager has drawn it, which may move the window or
// not; Qt tells of it by no event of its own, and so it is looked for a while after the first
// showing, and at each move and activation.
void TForm1::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    FitNewFrame();
}

bool TForm1::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        FitNewFrame();
    }
    return QMainWindow::event(event);
}

void TForm1::FitNewFrame() {
    if (centred_ && Frame() != frame_) {
        FitScreen();
    }
}

void TForm1::FitScreen() {
    QScreen* s = screen();
    if (s == nullptr || windowState() != Qt::WindowNoState) {
        return;
    }
    frame_ = Frame();
    const QRect available = s->availableGeometry();
    // At a fractional scale the frame's logical size is rounded, and may fall a pixel short.
    const qreal ratio = devicePixelRatioF();
    const int slack = ratio == std::floor(ratio) ? 0 : 1;
    const QSize inside = formSize_.boundedTo(
        available.size().shrunkBy(frame_.isNull() ? frame_ : frame_ + QMargins(0, slack, slack, 0)));
    if (size() != inside) {
        resize(inside);
    }
    const QRect outer(pos(), inside.grownBy(frame_));
    if (!available.contains(outer)) {
        move(std::clamp(outer.left(), available.left(), available.right() + 1 - outer.width()),
             std::clamp(outer.top(), available.top(), available.bottom() + 1 - outer.height()));
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (steps_.Running()) {
        // The step stops within a fraction of a second, and the window closes then.
        steps_.Cancel();
        closeAfterStep_ = true;
        event->ignore();
        return;
    }
    // The views close with the window.
    HoldViews();
    for (QWidget* view : std::initializer_list<QWidget*>{measures_, loupe_}) {
        if (view != nullptr) {
            view->close();
        }
    }
    QMainWindow::closeEvent(event);
}

// The side is kept in 16 bits, so a width keeps its value only up to 65535.
std::uint16_t TForm1::PaintBoxWidth() const {
    return static_cast<std::uint16_t>(paintBox_->width());
}

TForm1::RepaintKey TForm1::CurrentKey() {
    const TCanvas& canvas = paintBox_->Canvas();
    return {square_.Revision(),
            canvas.PenColor().rgb(),
            paintBox_->Color().rgb(),
            paintBox_->font(),
            paintBox_->LabelColor().rgb(),
            square_.BoxSize(),
            canvas.Image().size(),
            canvas.Scale()};
}

void TForm1::InitSnowflake() {
    paintBox_->SetColor(Qt::white);
    paintBox_->Canvas().SetPenColor(Qt::red);
    square_.Start(PaintBoxWidth());
    paintBox_->setAccessibleDescription(QString::fromStdString(square_.Description()));
}

bool TForm1::RunStep(SquareCommand command, const Change& change, bool repaintFirst,
                     std::optional<QColor> background) {
    const bool changesModel = command == SquareCommand::Next ||
                              command == SquareCommand::Previous ||
                              command == SquareCommand::Restart;
    if (changesModel) {
        HoldViews();
    }
    // A repaint changes nothing that the views show; a new colour or size changes the loupe's.
    const auto followViews = [this, command, changesModel] {
        if (changesModel) {
            FollowViews();
        } else if (command == SquareCommand::Redraw) {
            FollowLoupe();
        }
    };
    // Committed, cancelled or thrown: declared before the step, it follows once the step, taken
    // back if it must be, has gone.
    auto follow = qScopeGuard(followViews);
    auto step = square_.Begin(
        command, PaintBoxWidth(),
        [&] {
            auto draft = std::make_unique<Draft>(*this, paintBox_->Canvas(), background);
            if (change) {
                change(draft->Picture());
            }
            return draft;
        },
        repaintFirst);
    if (step == nullptr) {
        return false;
    }
    const StepOutcome outcome = steps_.Run(*this, *step);
    // The views follow at once, before an error box waits for the user.
    follow.dismiss();
    followViews();
    switch (outcome.Kind) {
    case StepEnd::Done:
        // In the colour that stands out from the square as it now is, a new background's too.
        paintBox_->Canvas().SetFont(paintBox_->font(), paintBox_->LabelColor());
        square_.DrawLabels(paintBox_->Canvas());
        ShowDrawing(step->DrawsWhole() ? Drawn::Whole : Drawn::Over);
        return true;
    case StepEnd::OutOfMemory:
    case StepEnd::Failed:
        ShowErrorBox(QString::fromStdString(outcome.Text));
        return false;
    case StepEnd::Unchanged:
    case StepEnd::Cancelled:
        break;
    }
    return false;
}

void TForm1::ShowDrawing(Drawn drawn) {
    if (drawn == Drawn::Whole) {
        repainted_ = CurrentKey();
        repaintOwed_ = false;
    } else {
        repainted_.reset();
    }
    paintBox_->ShowDrawing();
    paintBox_->setAccessibleDescription(QString::fromStdString(square_.Description()));
}

// However many repaints are asked for, at most one call waits in the queue; the others only mark
// the debt. The queued call lets the paint event that asked return before the drawing starts.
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
    RunHandler([this] { RunStep(SquareCommand::Repaint); });
    // Cancelled or failed, the picture as it was stays up until the next uncovering.
    repaintOwed_ = false;
    AfterStep();
}

// Called when a step has ended. A close that was put off goes before an owed repaint. Its flag is
// cleared first, and as no step runs any more, closeEvent now lets the close through.
void TForm1::AfterStep() {
    if (closeAfterStep_) {
        closeAfterStep_ = false;
        close();
    } else if (repaintOwed_) {
        OweRepaint();
    }
}

void TForm1::HoldViews() {
    if (measures_ != nullptr) {
        measures_->Hold();
    }
    if (loupe_ != nullptr) {
        loupe_->Hold();
    }
}

void TForm1::FollowViews() noexcept {
    if (measures_ != nullptr && measures_->isVisible()) {
        RunHandler([this] { measures_->Follow(square_.Model()); });
    }
    FollowLoupe();
}

void TForm1::FollowLoupe() noexcept {
    if (loupe_ != nullptr && loupe_->isVisible()) {
        RunHandler([this] {
            loupe_->Follow(square_.Model(), square_.BoxSize(), paintBox_->Canvas().PenColor(),
                           paintBox_->Color());
        });
    }
}

void TForm1::PlaceBeside(QWidget& view) {
    QScreen* s = screen();
    if (s == nullptr || !isVisible()) {
        return;
    }
    // Its frame taken as the form's; the window manager has the last word.
    const QRect available = s->availableGeometry();
    const QRect form = frameGeometry();
    const QSize outer = view.size().grownBy(Frame());
    const int top = std::clamp(form.top(), available.top(),
                               std::max(available.top(), available.bottom() + 1 - outer.height()));
    if (form.right() + outer.width() <= available.right()) {
        view.move(form.right() + 1, top);
    } else if (form.left() - outer.width() >= available.left()) {
        view.move(form.left() - outer.width(), top);
    }
}

void TForm1::ShowView(QWidget& view) {
    view.show();
    view.raise();
    view.activateWindow();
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
    if (steps_.Running() || 3 * Model().SidesPerEdge() > drawnAtOnce_) {
        OweRepaint();
        return;
    }
    RunHandler([this] {
        const TCanvas& canvas = paintBox_->Canvas();
        TCanvas drawing = canvas;
        drawing.SetImage(canvas.Image().copy());
        square_.RepaintNow(drawing.Square());
        paintBox_->Canvas() = std::move(drawing);
        ShowDrawing(Drawn::Whole);
    });
}

void TForm1::BSuivantClick() {
    if (steps_.Running()) {
        return;
    }
    RunHandler([this] {
        // Drawn over the picture, the step comes after the repaint that the picture owes.
        const bool repaintFirst = !square_.ClearBeforeDraw() && repaintOwed_;
        repaintOwed_ = repaintOwed_ && !repaintFirst;
        auto stillOwed = qScopeGuard([&] { repaintOwed_ = repaintOwed_ || repaintFirst; });
        if (RunStep(SquareCommand::Next, {}, repaintFirst)) {
            stillOwed.dismiss();
        }
    });
    AfterStep();
}

void TForm1::BPrecedentClick() {
    if (steps_.Running()) {
        return;
    }
    RunHandler([this] { RunStep(SquareCommand::Previous); });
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
    RunStep(
        SquareCommand::Redraw,
        [colour, chosen](TCanvas& draft) {
            if (colour == Colour::Drawing) {
                draft.SetPenColor(chosen);
            } else {
                draft.SetBrushColor(chosen);
            }
        },
        false, colour == Colour::Background ? std::optional<QColor>(chosen) : std::nullopt);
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
    RunHandler([this] { RunStep(SquareCommand::Restart); });
    AfterStep();
}

void TForm1::Sanstapeprcdente1Click() {
    if (steps_.Running()) {
        return;
    }
    square_.SetClearBeforeDraw(true);
}

void TForm1::Avectapeprcdente1Click() {
    if (steps_.Running()) {
        return;
    }
    square_.SetClearBeforeDraw(false);
}

void TForm1::Mesures1Click() {
    if (steps_.Running()) {
        return;
    }
    RunHandler([this] {
        if (measures_ == nullptr) {
            measures_ = new MeasuresWindow(this);
            PlaceBeside(*measures_);
        }
        measures_->Follow(square_.Model());
        ShowView(*measures_);
    });
}

void TForm1::Loupe1Click() {
    if (steps_.Running()) {
        return;
    }
    RunHandler([this] {
        if (loupe_ == nullptr) {
            loupe_ = new LoupeWindow(this);
            PlaceBeside(*loupe_);
        }
        loupe_->Follow(square_.Model(), square_.BoxSize(), paintBox_->Canvas().PenColor(),
                       paintBox_->Color());
        ShowView(*loupe_);
    });
}

} // namespace nivex
