// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake/snowflake.h"
#include "snowflake_window/canvas.h"
#include "snowflake_window/color_dialog.h"
#include "snowflake_window/step_runner.h"
#include "ui_tform1.h"

#include <QMainWindow>
#include <cstdint>

namespace nivex {

// Nivex's window; its components are the members that the form description names.
class TForm1 : public QMainWindow, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    TColorDialog ColorDialog1;

    // The model that the window shows.
    Snowflake Model;
    // Side of the drawing square in pixels: the paint box's width.
    std::uint16_t BoxSize = 0;
    // True: each drawing clears the square first; false: it draws over the previous generations.
    bool ClearBeforeDraw = true;

    // Start values of the form's state and the model; draws nothing.
    void InitSnowflake();
    // The list from First with the labels of generation Number, on the paint box; clears the
    // square first when ClearBeforeDraw is set.
    void DrawSnowflake(const TVertex* First, std::uint16_t Number);
    // Clears the square whatever the mode, then draws the current generation.
    void Redraw();

    // Runs the long steps, one at a time; while one runs, the commands do nothing.
    StepRunner Steps;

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
    void ClearSquare();
    std::uint16_t PaintBoxWidth() const;
    // Tells assistive tools which generation the drawing shows.
    void DescribeDrawing();
    // DrawSnowflake onto any canvas; with a control, reporting to it and stopping when asked.
    void DrawSnowflakeOn(TCanvas& canvas, StepControl* control);
    // Runs a change of the model, then its drawing into a copy of the picture, which replaces
    // the picture only when the step ends. A cancelled drawing has `undo` take the change back,
    // so that model and picture stay as they were.
    using StepChange = std::function<void(TCanvas& draft, StepControl& control)>;
    void RunStep(std::uint16_t target, std::uint64_t units, const StepChange& change,
                 const std::function<void()>& undo);
    // What was asked of the window while a step ran.
    void AfterStep();

    bool repaintAfterStep_ = false;
    bool closeAfterStep_ = false;
    bool centred_ = false;
};

// The single window, set before its description is loaded.
extern TForm1* Form1;

} // namespace nivex
