#pragma once

#include "snowflake_window/color_dialog.h"
#include "ui_tform1.h"

#include <QMainWindow>

namespace nivex {

// Nivex's window; its components are the members that the form description names.
class TForm1 : public QMainWindow, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    TColorDialog ColorDialog1;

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
    bool centred_ = false;
};

// The single window, set before its description is loaded.
extern TForm1* Form1;

} // namespace nivex
