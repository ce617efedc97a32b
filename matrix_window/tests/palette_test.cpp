// SPDX-License-Identifier: GPL-3.0-or-later
// The window under a dark palette and a high-contrast one: what it draws with its own colours
// stays visible on what lies under it.
#include "matrix_window/tests/form_fixture.h"

#include <QApplication>
#include <QImage>
#include <QPalette>

namespace invermat {
namespace {

// White on black, as a high-contrast theme gives it: the style's grid colour, a shade of the
// window's, would be black too.
QPalette HighContrast() {
    QPalette palette;
    for (auto role :
         {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase}) {
        palette.setColor(role, Qt::black);
    }
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, Qt::white);
    }
    for (auto role : {QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark}) {
        palette.setColor(role, Qt::white);
    }
    palette.setColor(QPalette::Highlight, Qt::cyan);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    return palette;
}

// A dark palette as Fusion's users set it, whose Mid still shows on its Base.
QPalette Dark() {
    QPalette palette(QColor(53, 53, 53));
    palette.setColor(QPalette::Base, QColor(35, 35, 35));
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Mid, QColor(90, 90, 90));
    return palette;
}

class PaletteTest : public FormTest {
protected:
    void TearDown() override {
        QApplication::setPalette(original_);
        FormTest::TearDown();
    }

    // The pixels across the first row of empty cells that are not the cells' ground: the grid's
    // lines between them.
    int LinePixelsAcrossTheFirstRow() const {
        const QImage image = grid->viewport()->grab().toImage();
        const QRgb ground = grid->palette().color(QPalette::Base).rgb();
        const int y = CellCentre(0, 0).y();
        int lines = 0;
        for (int x = 0; x < CellCentre(2, 0).x(); ++x) {
            lines += image.pixel(x, y) != ground ? 1 : 0;
        }
        return lines;
    }

    QPalette original_ = QApplication::palette();
};

TEST_F(PaletteTest, TheGridsLinesShowUnderEveryPalette) {
    ClickSpinText();
    EXPECT_GT(LinePixelsAcrossTheFirstRow(), 0) << "the window's own palette";
    for (const QPalette& palette : {Dark(), HighContrast()}) {
        QApplication::setPalette(palette);
        Settle();
        EXPECT_GT(LinePixelsAcrossTheFirstRow(), 0)
            << palette.color(QPalette::Base).name().toStdString();
    }
}

} // namespace
} // namespace invermat
