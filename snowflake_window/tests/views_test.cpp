// SPDX-License-Identifier: GPL-3.0-or-later
// The windows "Mesures" and "Loupe" on their own, offscreen: what they show and how they follow
// the model.
#include "snowflake/snowflake.h"
#include "snowflake_picture/loupe.h"
#include "snowflake_picture/snowflake_measures.h"
#include "snowflake_window/loupe_window.h"
#include "snowflake_window/measures_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace nivex {
namespace {

// Runs each window without the form, on a model that the test owns and steps itself. The test
// therefore takes the form's part: Hold before the model changes, as the window's threads may be
// reading it, and Follow afterwards. Tables and pictures are compared with MeasureGeneration and
// DrawLoupe called directly, once WaitFor has turned the event loop until the window is idle, or
// given up after 30 seconds. In each test that has a model it is declared before the window, so
// that the window is destroyed first.
template <class Condition> bool WaitFor(const Condition& condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 30000) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Tied to the object name "Table", under which the window's table is found; the two must change
// together.
QTableWidget& TableOf(MeasuresWindow& window) {
    return *window.findChild<QTableWidget*>("Table");
}

TEST(MeasuresWindow, MeasuresEachGenerationOnceAndGoesBackAtOnce) {
    Snowflake model;
    model.BuildTriangle(505);
    MeasuresWindow window;
    window.show();
    for (int g = 1; g <= 7; ++g) {
        // The triangle is generation 1 already, so only the later rounds take a step.
        if (g > 1) {
            window.Hold();
            model.NextGeneration();
        }
        window.Follow(model);
        ASSERT_TRUE(WaitFor([&] { return !window.Measuring(); }));
        QTableWidget& table = TableOf(window);
        ASSERT_EQ(table.rowCount(), g);
        const GenerationMeasures expected = MeasureGeneration(model, 1);
        for (std::size_t c = 0; c < MeasureColumnCount; ++c) {
            EXPECT_EQ(table.item(g - 1, static_cast<int>(c))->text().toStdString(),
                      MeasureCell(expected, static_cast<MeasureColumn>(c)));
        }
        EXPECT_EQ(table.currentRow(), g - 1);
    }
    window.Hold();
    ASSERT_TRUE(model.PreviousGeneration());
    window.Follow(model);
    // From the table: nothing to measure.
    EXPECT_FALSE(window.Measuring());
    // Going back from 7 to 6 selects row 5 but drops nothing: the row and the plotted point of
    // generation 7 both stay.
    EXPECT_EQ(TableOf(window).rowCount(), 7);
    EXPECT_EQ(TableOf(window).currentRow(), 5);
    EXPECT_EQ(window.findChild<MeasurePlotView*>("Plot")->Points().size(), 7u);
}

TEST(MeasuresWindow, ColumnsAreTheCoresAndTheTableIsNamed) {
    // No model is followed here: the columns, names and title must be there from construction.
    MeasuresWindow window;
    QTableWidget& table = TableOf(window);
    ASSERT_EQ(table.columnCount(), static_cast<int>(MeasureColumnCount));
    EXPECT_EQ(table.horizontalHeaderItem(0)->text(), QStringLiteral("Génération"));
    EXPECT_EQ(table.horizontalHeaderItem(3)->text(), QStringLiteral("Périmètre (mesuré)"));
    EXPECT_FALSE(table.accessibleName().isEmpty());
    EXPECT_FALSE(window.findChild<MeasurePlotView*>("Plot")->accessibleName().isEmpty());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Mesures"));
    EXPECT_TRUE(window.windowFlags() & Qt::Window);
    EXPECT_FALSE(window.isModal());
}

TEST(MeasuresWindow, AMoveOnStopsTheMeasureUnderWay) {
    Snowflake model;
    model.BuildTriangle(505);
    // Nine steps make generation 10, with 3 × 4^9 = 786,432 sides for the measure to go through.
    for (int i = 0; i < 9; ++i) {
        model.NextGeneration();
    }
    MeasuresWindow window;
    window.SetThreadCount(1);
    window.show();
    window.Follow(model);
    window.Hold();
    // Checked without a wait: once Hold returns, the measure must be over, since the very next
    // call changes the list. The test holds as well if the measure had ended by itself before
    // Hold.
    EXPECT_FALSE(window.Measuring());
    // The step back may now change the list.
    ASSERT_TRUE(model.PreviousGeneration());
    window.Follow(model);
    ASSERT_TRUE(WaitFor([&] { return !window.Measuring(); }));
    ASSERT_NE(window.Table().Find(model), nullptr);
    // From 10 back to 9. The number of rows is not checked, as it depends on whether generation 10
    // was measured before Hold.
    EXPECT_EQ(window.Current(), 9);
}

LoupeArea& AreaOf(LoupeWindow& window) {
    return window.Area();
}

// sendEvent delivers before it returns and does not take the event over. Events can therefore live
// on the stack, and the effect can be checked on the next line. It also needs no focus or active
// window.
void Send(QWidget& widget, QEvent& event) {
    QApplication::sendEvent(&widget, &event);
}

TEST(LoupeWindow, DrawsTheViewFromTheListInTheSquaresColours) {
    Snowflake model;
    model.BuildTriangle(505);
    for (int i = 0; i < 5; ++i) {
        model.NextGeneration();
    }
    LoupeWindow window;
    // Sized before it is shown and follows, so that the view is made for the final size.
    window.resize(400, 420);
    window.show();
    // The size passed is the one that the triangle was built with.
    window.Follow(model, 505, Qt::red, Qt::white);
    ASSERT_TRUE(WaitFor([&] { return !window.Drawing() && !AreaOf(window).Image().isNull(); }));
    const LoupeView view = *AreaOf(window).View();
    EXPECT_EQ(view.Magnification(), 2);
    QImage expected(view.Width(), view.Height(), QImage::Format_RGB32);
    PixelCanvas canvas(PixelRows{reinterpret_cast<Pixel*>(expected.bits()),
                                 expected.bytesPerLine() / 4, view.Width(), view.Height()});
    canvas.SetPenColor(QColor(Qt::red).rgb());
    canvas.SetBrushColor(QColor(Qt::white).rgb());
    DrawLoupe(canvas, view, model, {window.palette().window().color().rgb()}, 1);
    const QImage shown = AreaOf(window).Image();
    // A difference in size stops the test here, apart from a difference in pixels below.
    ASSERT_EQ(shown.size(), expected.size());
    EXPECT_TRUE(shown.convertToFormat(QImage::Format_RGB32) == expected);
    EXPECT_EQ(window.MagnificationText(), QStringLiteral("×2"));
    EXPECT_EQ(window.ShownText(), QStringLiteral("côtés proches de la génération 5"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Loupe"));
}

TEST(LoupeWindow, ZoomsWithKeysAndWheelAndPansWithArrowsAndDrags) {
    Snowflake model;
    model.BuildTriangle(505);
    for (int i = 0; i < 3; ++i) {
        model.NextGeneration();
    }
    LoupeWindow window;
    window.resize(400, 420);
    window.show();
    window.Follow(model, 505, Qt::red, Qt::white);
    LoupeArea& area = AreaOf(window);
    ASSERT_NE(area.View(), nullptr);

    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));
    Send(area, plus);
    EXPECT_EQ(area.View()->Magnification(), 3);
    EXPECT_EQ(window.MagnificationText(), QStringLiteral("×3"));
    // At ×3 the text says "de" and no longer "proches de": the sides of generation 4, magnified
    // three times, are as long as those of generation 3.
    EXPECT_EQ(window.ShownText(), QStringLiteral("côtés de la génération 3"));
    QKeyEvent minus(QEvent::KeyPress, Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"));
    Send(area, minus);
    EXPECT_EQ(area.View()->Magnification(), 2);

    const QPointF at(50, 60);
    // Wheel angles count 120 to a notch, so 240 is two notches and takes the magnification from 2
    // to 4.
    QWheelEvent wheel(at, area.mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    Send(area, wheel);
    EXPECT_EQ(area.View()->Magnification(), 4);

    // Read after the zooms, which may move the view's corner themselves.
    const std::int64_t left = area.View()->Left();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    Send(area, right);
    // An arrow moves the view by an eighth of its width, in whole pixels: a view 400 wide moves by
    // 50.
    EXPECT_EQ(area.View()->Left(), left + area.View()->Width() / 8);

    const std::int64_t top = area.View()->Top();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100),
                      area.mapToGlobal(QPointF(100, 100)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // A move names no button of its own; the one held down is in the buttons, the argument after
    // it.
    QMouseEvent move(QEvent::MouseMove, QPointF(90, 130), area.mapToGlobal(QPointF(90, 130)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(90, 130),
                        area.mapToGlobal(QPointF(90, 130)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    Send(area, press);
    Send(area, move);
    Send(area, release);
    // The picture goes with the pointer: 30 pixels down, from 100 to 130, put the view's top 30
    // higher. At ×4 it is still 30, so Top() counts magnified pixels.
    EXPECT_EQ(area.View()->Top(), top - 30);
    ASSERT_TRUE(WaitFor([&] { return !window.Drawing(); }));
}

TEST(LoupeWindow, HeldDrawsNothingUntilItFollowsAgain) {
    Snowflake model;
    model.BuildTriangle(505);
    for (int i = 0; i < 9; ++i) {
        model.NextGeneration();
    }
    LoupeWindow window;
    window.resize(300, 320);
    window.show();
    window.Follow(model, 505, Qt::red, Qt::white);
    window.Hold();
    EXPECT_FALSE(window.Drawing());
    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));
    // The key still counts while the window is held: the magnification goes from 2 to 3 and lasts
    // through the next Follow. Only the drawing is put off, as the model may be changing.
    Send(AreaOf(window), plus);
    EXPECT_FALSE(window.Drawing());
    // From generation 10 to 11, with the window still held.
    model.NextGeneration();
    window.Follow(model, 505, Qt::blue, Qt::yellow);
    // Generation 11 at ×3.
    EXPECT_EQ(window.ShownText(), QStringLiteral("côtés de la génération 10"));
    ASSERT_TRUE(WaitFor([&] { return !window.Drawing() && !AreaOf(window).Image().isNull(); }));
}

} // namespace
} // namespace nivex
