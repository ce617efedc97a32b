#pragma once

#include "ui_tform1.h"

#include <QSize>
#include <QWidget>

namespace invermat {

// Invermat's one window. Its components are the fields of the designed form;
// its handlers are bound in the form's description.
class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The window's outer size, frame included where the window system draws one.
    QSize OuterSize() const;
    void SetOuterSize(QSize outer);

public slots:
    void FormCreate();
    void InversionClick();
    void QuitClick();
    void SpinEdit1Change();
    void HasardClick();
    void ClearClick();

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    QSize FrameExtra() const;
    void FitFrame();

    QSize outerSize_;
    QSize frameApplied_;
};

// The one instance, set while it is being created.
extern TForm1* Form1;

} // namespace invermat
