// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fixture.h"

#include <QScreen>

namespace invermat {
namespace {

struct StateChange {
    const char* what;
    Qt::WindowState state;
};

void PrintTo(const StateChange& change, std::ostream* os) {
    *os << change.what;
}

// A window laid out at order 3 with a typed cell, in a window system that
// puts a frame round it.
class WindowStates : public FormTest, public ::testing::WithParamInterface<StateChange> {
protected:
    void SetUp() override {
        FormTest::SetUp();
        ClickSpinText();
        TypeIntoCell(1, 1, "7");
        ASSERT_EQ(form->frameGeometry(), QRect(319, 200, 350, 364));
    }

    // Waits for the window system to give that size, for as long as QTest waits at most.
    bool FrameIs(QSize size) const {
        return QTest::qWaitFor([&] { return form->frameGeometry().size() == size; });
    }
};

// The layout's size was applied when the layout set it; the window system's
// sizes stand afterwards, and restoring gives the layout's place and size back.
TEST_P(WindowStates, TheWindowTakesTheStateAndComesBack) {
    const QScreen& screen = *form->screen();
    const QRect whole =
        GetParam().state == Qt::WindowFullScreen ? screen.geometry() : screen.availableGeometry();
    form->setWindowState(GetParam().state);
    EXPECT_TRUE(FrameIs(whole.size()))
        << form->frameGeometry().width() << "x" << form->frameGeometry().height();
    EXPECT_EQ(form->frameGeometry().topLeft(), whole.topLeft());
    form->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(FrameIs(QSize(350, 364)));
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(319, 200));
    EXPECT_EQ(grid->geometry(), QRect(164, 89, 169, 169));
    EXPECT_EQ(grid->Cell(1, 1), "7");
}

// A new order gives up the window system's size for the new layout's, where
// the window stood before it took that state.
TEST_P(WindowStates, ANewOrderComesBackToTheLayoutWhereTheWindowStood) {
    form->move(40, 30);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->frameGeometry().topLeft() == QPoint(40, 30); }));
    form->setWindowState(GetParam().state);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->frameGeometry().topLeft() == QPoint(0, 0); }));
    spin->setValue(4);
    EXPECT_EQ(form->windowState(), Qt::WindowNoState);
    EXPECT_TRUE(FrameIs(QSize(402, 364)))
        << form->frameGeometry().width() << "x" << form->frameGeometry().height();
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(40, 30));
    EXPECT_EQ(grid->geometry(), QRect(164, 63, 211, 211));
    form->setWindowState(GetParam().state);
    form->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(FrameIs(QSize(402, 364))) << "restoring keeps the new layout";
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(40, 30));
}

INSTANTIATE_TEST_SUITE_P(States, WindowStates,
                         ::testing::Values(StateChange{"maximized", Qt::WindowMaximized},
                                           StateChange{"full screen", Qt::WindowFullScreen}));

using WindowResize = WindowStates;

// A drag of the border resizes the window; moving it afterwards keeps that size.
TEST_F(WindowResize, TheBordersSizeStands) {
    form->resize(500, 420);
    form->move(40, 30);
    // Once the window system has placed the window where the move asked, after the resize.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->frameGeometry().topLeft() == QPoint(40, 30); }));
    EXPECT_EQ(form->size(), QSize(500, 420));
    EXPECT_EQ(grid->geometry(), QRect(164, 89, 169, 169)) << "the grid keeps its place";
    spin->setValue(4);
    EXPECT_EQ(form->frameGeometry().size(), QSize(402, 364)) << "a layout sets the size again";
}

// However small the border's drag, the left column stays whole.
TEST_F(WindowResize, StopsWhereTheLeftColumnWouldBeCut) {
    form->resize(1, 1);
    EXPECT_EQ(form->size(), QSize(161, 233));
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             spin->parentWidget(), hasard, inversion, clear, quit}) {
        EXPECT_TRUE(form->rect().contains(control->geometry()))
            << control->objectName().toStdString();
    }
}

} // namespace
} // namespace invermat
