// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake/snowflake.h"
#include "snowflake_picture/nivex_square.h"
#include "snowflake_window/canvas.h"
#include "snowflake_window/color_dialog.h"
#include "snowflake_window/step_runner.h"

#include <QColor>
#include <QFont>
#include <QMainWindow>
#include <QMargins>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TForm1;
}

namespace nivex {

class LoupeWindow;
class MeasuresWindow;
class TPaintBox;

// Nivex's window. Its components come from the form's description, which binds their events to
// the handlers; the handlers run the core's commands (nivex_square.h) as steps, each into a copy
// of the picture that the core commits, or drops, when the step ends. The window keeps only
// what is Qt's: its picture, the repaints that its platform asks for, and the step's thread and
// dialog.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The model that the window shows.
    const Snowflake& Model() const { return square_.Model(); }
    // Side of the drawing square in pixels: the paint box's width.
    std::uint16_t BoxSize() const { return square_.BoxSize(); }
    // True: each drawing clears the square first; false: it draws over the previous generations.
    bool ClearBeforeDraw() const { return square_.ClearBeforeDraw(); }

    // The core under the window, and what runs its long steps; for tests, which also watch the
    // steps, choose their threads and how many segments a repaint draws at once before it runs
    // as a step.
    NivexSquare& Square() { return square_; }
    StepRunner& Steps() { return steps_; }
    void SetThreadCount(unsigned threads) { square_.SetThreadCount(threads); }
    void SetSegmentsDrawnAtOnce(std::uint64_t segments) { drawnAtOnce_ = segments; }

    // The views that the menu "Affichage" opens, each a window of its own beside this one that
    // follows the generation shown; null until first opened.
    MeasuresWindow* Measures() const { return measures_; }
    LoupeWindow* Loupe() const { return loupe_; }

public slots:
    void FormCreate();
    void PaintBox1Paint();
    void BSuivantClick();
    void BPrecedentClick();
    void BQuitterClick();
    void Couleurdudessin1Click();
    void Couleurdefond2Click();
    void Recommncer1Click();
    void Sanstapeprcdente1Click();
    void Avectapeprcdente1Click();
    void Mesures1Click();
    void Loupe1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // What a platform repaint would draw now. The picture shows exactly that when it was last
    // wholly drawn with the same key.
    struct RepaintKey {
        std::uint64_t Model;
        QRgb Pen;
        QRgb Brush;
        QFont Font;
        QRgb Text;
        std::uint16_t Box;
        QSize Size;
        double Scale;
        bool operator==(const RepaintKey&) const = default;
    };
    RepaintKey CurrentKey();

    class Draft;
    // Runs the command as a step on a copy of the picture, changed first by `change`; true when
    // the step was committed. Its failure shows in the error box.
    using Change = std::function<void(TCanvas& draft)>;
    bool RunStep(SquareCommand command, const Change& change = {}, bool repaintFirst = false,
                 std::optional<QColor> background = std::nullopt);
    // Whether a drawing draws the square anew, as a repaint would, or over the picture.
    enum class Drawn { Over, Whole };
    // The picture just drawn shows, with its description.
    void ShowDrawing(Drawn drawn);
    // The colour chosen in the colour dialog, then Redraw.
    enum class Colour { Drawing, Background };
    void RedrawInChosenColour(Colour colour);
    void InitSnowflake();
    std::uint16_t PaintBoxWidth() const;
    // The whole window on its screen, title bar and frame included, at any scale: a window
    // larger than the screen is made as large as it, and its client scrolls, as Invermat's grid
    // does; one that fits keeps the form's size.
    void FitScreen();
    void FitNewFrame();
    QMargins Frame() const;
    // A repaint that a step or its length kept from running at once, run as a step of its own.
    void OweRepaint();
    void RepaintLater();
    // What was asked of the window while a step ran.
    void AfterStep();
    // The views read the model on threads of their own: before a step that changes it they stop
    // and wait (Hold), and after it, however it ended, they follow the model again, the loupe in
    // the square's colours and size. Only the views open follow: one opened later follows then.
    void HoldViews();
    void FollowViews() noexcept;
    void FollowLoupe() noexcept;
    // Beside the form, where the screen has room for it on either side, at its first opening.
    void PlaceBeside(QWidget& view);
    void ShowView(QWidget& view);

    std::unique_ptr<Ui::TForm1> ui_;
    TPaintBox* paintBox_ = nullptr;
    TColorDialog colorDialog_;
    NivexSquare square_;
    StepRunner steps_;
    std::uint64_t drawnAtOnce_ = std::uint64_t{1} << 22;
    // The state of which the picture is a repaint, if it is one.
    std::optional<RepaintKey> repainted_;
    // A repaint asked for and not drawn yet, which a drawing over the picture comes after.
    bool repaintOwed_ = false;
    bool repaintQueued_ = false;
    bool closeAfterStep_ = false;
    bool centred_ = false;
    // Children of the form, created at their first opening.
    MeasuresWindow* measures_ = nullptr;
    LoupeWindow* loupe_ = nullptr;
    // The form's size, and the frame that the window manager gave the window when last seen.
    QSize formSize_;
    QMargins frame_;
};

} // namespace nivex
