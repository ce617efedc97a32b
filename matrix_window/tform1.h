// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "matrix_cells/inversion_record.h"

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <cstdint>
#include <memory>

namespace Ui {
class TForm1;
}

namespace invermat {

class ConvergenceWindow;

// Invermat's one window. Its components come from the designed form; its
// handlers are bound in the form's description.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The order of the fill, clear and inversion commands.
    std::uint8_t MatrixOrder() const { return matrixOrder_; }
    // True until the grid has been laid out once.
    bool FirstLayout() const { return firstLayout_; }

    // The window's outer size, frame included where the window system draws one.
    QSize OuterSize() const;

    // The window "Convergence", once shown; it follows each Inversion while it is open.
    ConvergenceWindow* Convergence() const { return convergence_; }

public slots:
    void FormCreate();
    void InversionClick();
    void QuitClick();
    void SpinEdit1Change();
    void HasardClick();
    void ClearClick();
    // Opens the window "Convergence" beside the form (the grid's context menu, F8).
    void ShowConvergence();

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // The frame round the inside, where the window system draws one.
    QMargins Frame() const;
    QRect AvailableGeometry() const;
    void SetOuterSize(QSize outer);
    void FitFrame();
    void KeepOnScreen();
    void FollowInversion();
    void PlaceConvergence();

    std::unique_ptr<Ui::TForm1> ui_;
    std::uint8_t matrixOrder_ = 0;
    bool firstLayout_ = true;
    QSize outerSize_;
    QMargins frame_;
    bool framePending_ = false; // the frame was unknown when the size was set
    InversionRecord inversion_;
    ConvergenceWindow* convergence_ = nullptr;
    QPoint convergencePlace_; // where the form last put it
};

} // namespace invermat
