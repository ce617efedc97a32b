// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake/snowflake.h"
#include "snowflake_window/canvas.h"
#include "snowflake_window/color_dialog.h"
#include "snowflake_picture/snowflake_commands.h"
#include "snowflake_window/step_runner.h"

#include <QColor>
#include <QFont>
#include <QMainWindow>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TForm1;
}

namespace nivex {

class TPaintBox;

// Nivex's window. Its components come from the form's description, which binds their events to
// the handlers; the handlers run the commands of snowflake_commands.h as steps, each into a
// copy of the picture that replaces the picture only when the step ends.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The model that the window shows.
    const Snowflake& Model() const { return model_; }
    // Side of the drawing square in pixels: the paint box's width.
    std::uint16_t BoxSize() const { return boxSize_; }
    // True: each drawing clears the square first; false: it draws over the previous generations.
    bool ClearBeforeDraw() const { return clearBeforeDraw_; }

    // What runs the long steps; for tests, which also choose the threads of a step and how
    // many segments a repaint draws at once before it runs as a step.
    StepRunner& Steps() { return steps_; }
    void SetThreadCount(unsigned threads) { model_.SetThreadCount(threads); }
    void SetSegmentsDrawnAtOnce(std::uint64_t segments) { drawnAtOnce_ = segments; }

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

protected:
    void showEvent(QShowEvent* event) override;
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

    // A command of the window into a copy of the picture, and what it leaves.
    using Command = std::function<void(TCanvas& draft, StepControl& control)>;
    struct Drawing {
        TCanvas Canvas;
        QString Description;
    };
    // Runs the command as a step, named by the generation it draws, into a copy of the picture;
    // gives the copy, and the model's description, when the command ran to its end and was not
    // cancelled meanwhile. A cancel that comes once the command has ended, before the step is
    // over, still wins: `takeBack` then undoes the command's change of the model.
    std::optional<Drawing> RunCommand(std::uint16_t drawn, const std::vector<StepPhase>& phases,
                                      const Command& command,
                                      const StepRunner::TakeBack& takeBack = {},
                                      bool cancellable = true);
    // Whether a drawing draws the square anew, as a repaint would, or over the picture.
    enum class Drawn { Over, Whole };
    // The drawing becomes the picture, with its description.
    void ShowDrawing(Drawing drawing, Drawn drawn);
    // The colour chosen in the colour dialog, then Redraw.
    enum class Colour { Drawing, Background };
    void RedrawInChosenColour(Colour colour);
    void InitSnowflake();
    DrawingMode Mode() const { return {boxSize_, clearBeforeDraw_}; }
    std::uint16_t PaintBoxWidth() const;
    // A repaint that a step or its length kept from running at once, run as a step of its own.
    void OweRepaint();
    void RepaintLater();
    // What was asked of the window while a step ran.
    void AfterStep();

    std::unique_ptr<Ui::TForm1> ui_;
    TPaintBox* paintBox_ = nullptr;
    TColorDialog colorDialog_;
    Snowflake model_;
    std::uint16_t boxSize_ = 0;
    bool clearBeforeDraw_ = true;
    StepRunner steps_;
    std::uint64_t drawnAtOnce_ = std::uint64_t{1} << 22;
    // Counts the changes of the model.
    std::uint64_t revision_ = 0;
    // The state of which the picture is a repaint, if it is one.
    std::optional<RepaintKey> repainted_;
    // A repaint asked for and not drawn yet, which a drawing over the picture comes after.
    bool repaintOwed_ = false;
    bool repaintQueued_ = false;
    bool closeAfterStep_ = false;
    bool centred_ = false;
};

} // namespace nivex
