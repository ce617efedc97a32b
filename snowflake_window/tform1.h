#pragma once

#include "snowflake/snowflake.h"
#include "snowflake_window/color_dialog.h"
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

private:
    void ClearSquare();
    std::uint16_t PaintBoxWidth() const;

    bool centred_ = false;
};

// The single window, set before its description is loaded.
extern TForm1* Form1;

} // namespace nivex
