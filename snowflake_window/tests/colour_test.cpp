// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fixture.h"
#include "snowflake/snowflake.h"
#include "snowflake_window/tests/snowflake_drawing.h"

#include <QColorDialog>
#include <QExposeEvent>
#include <QWindow>

namespace nivex {
namespace {

// Drives the colour commands of a shown window and checks the resulting picture by sampling
// pixels. A test first queues the answers for the colour dialog in the fixture; triggering a menu
// action then takes one answer from the front, or cancels when none is left. Picking a colour
// redraws the current generation alone, while cancelling must leave the earlier generations of
// mode Avec in place. The sampled points therefore tell both which colour was used and which
// generations are still in the picture.
const QColor Red(255, 0, 0);
const QColor White(255, 255, 255);
const QColor Blue(0, 0, 255);
const QColor Green(0, 128, 0);

using ColourTest = FormTest;

TEST_F(ColourTest, DrawingColourRecoloursCurveAndFrameAndDropsEarlierGenerations) {
    Trigger(Avectapeprcdente1);
    Suivant();
    // In mode Avec the triangle's base stays beneath generation 2; without it the later checks for
    // its absence would prove nothing.
    ASSERT_EQ(At(252, 369), Red);
    answers_.push_back(Blue);
    Trigger(Couleurdudessin1);
    EXPECT_EQ(At(0, 0), Blue);
    EXPECT_EQ(At(504, 504), Blue);
    EXPECT_TRUE(ColourNear(OnlyInGeneration2, 1, Blue));
    EXPECT_FALSE(ColourNear(OnlyInGeneration1, 3, Blue));
    // A radius of 252 around (252, 252) spans 0 to 504 both ways, so this searches the whole 505
    // pixel square for leftover red.
    EXPECT_FALSE(ColourNear(QPointF(252, 252), 252, Red));
    EXPECT_EQ(At(1, 1), White);
}

TEST_F(ColourTest, BackgroundColourIsDrawnOnceAsTheRepaintWouldDrawIt) {
    answers_.push_back(Green);
    // Triggered directly because the fixture's Trigger also runs the event loop, and the pending
    // repaint would then come before the key is read.
    Couleurdefond2->trigger();
    const qint64 drawn = Image().cacheKey();
    // The repaint that the new colour asks for finds the picture already drawn.
    Settle();
    // QImage gives an altered image a new key, so an equal key means that the repaint drew nothing
    // into it.
    EXPECT_EQ(Image().cacheKey(), drawn);
    EXPECT_EQ(At(1, 1), Green);
    EXPECT_EQ(At(252, 200), Green);
    EXPECT_EQ(At(0, 0), Red);
    EXPECT_EQ(At(252, 369), Red);
    ExpectLabels(1, 3, Green);
}

// The answer equals the present background, so the colour itself cannot change; what shows that
// the command drew is that the base of generation 1 is gone.
TEST_F(ColourTest, BackgroundAlreadySetSchedulesNoRepaintAndClearsInIt) {
    Trigger(Avectapeprcdente1);
    Suivant();
    answers_.push_back(White);
    Trigger(Couleurdefond2);
    EXPECT_FALSE(ColourNear(OnlyInGeneration1, 3, Red));
    EXPECT_EQ(At(1, 1), White);
}

// The queue holds one answer for each pair of triggers, so the second of each pair is cancelled.
// The dialogs open on black (answer Blue), Blue (cancelled), Blue (answer Green) and Green
// (cancelled).
TEST_F(ColourTest, DialogOpensOnBlackThenOnTheLastChoiceOfEitherItem) {
    answers_ = {Blue};
    Trigger(Couleurdudessin1);
    Trigger(Couleurdefond2);
    answers_ = {Green};
    Trigger(Couleurdefond2);
    Trigger(Couleurdudessin1);
    EXPECT_EQ(preselected_, (std::vector<QColor>{Qt::black, Blue, Blue, Green}));
}

TEST_F(ColourTest, CancelChangesNothing) {
    Trigger(Avectapeprcdente1);
    Suivant();
    const QImage before = Image().copy();
    Trigger(Couleurdudessin1);
    Trigger(Couleurdefond2);
    // Two recorded openings show that both dialogs were really reached and cancelled.
    EXPECT_EQ(preselected_.size(), 2u);
    EXPECT_EQ(Image(), before);
    EXPECT_EQ(PaintBox1->Canvas().PenColor(), Red);
    EXPECT_EQ(PaintBox1->Color(), White);
}

TEST_F(ColourTest, DialogCancelledOverTheSquareLeavesThePictureAsItWas) {
    Trigger(Avectapeprcdente1);
    Suivant();
    QRect underDialog;
    // Replaces the fixture's queue with a real dialog laid over the square. Its area is noted
    // while it is still open, in window coordinates, because the expose event below needs them.
    TColorDialog::SetChooser([&](const QColor&, QWidget* parent) -> std::optional<QColor> {
        QColorDialog dialog(parent);
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        dialog.move(PaintBox1->mapToGlobal(QPoint(20, 20)));
        dialog.show();
        Settle();
        underDialog = QRect(form_->windowHandle()->mapFromGlobal(dialog.frameGeometry().topLeft()),
                            dialog.frameGeometry().size());
        dialog.reject();
        return std::nullopt;
    });
    Trigger(Couleurdudessin1);
    // Without an overlap the expose would miss the square and the test would pass for the wrong
    // reason.
    ASSERT_TRUE(underDialog.intersects(
        QRect(PaintBox1->mapTo(form_.get(), QPoint(0, 0)), PaintBox1->size())));
    // A window server without a copy of what the dialog hid asks for it.
    QExposeEvent expose{QRegion(underDialog)};
    QApplication::sendEvent(form_->windowHandle(), &expose);
    Settle();
    EXPECT_EQ(At(252, 369), Red);
    EXPECT_TRUE(ColourNear(OnlyInGeneration2, 1, Red));
}

TEST_F(ColourTest, RecommncerKeepsModeAndColours) {
    answers_ = {Blue, Green};
    Trigger(Couleurdudessin1);
    Trigger(Couleurdefond2);
    Trigger(Avectapeprcdente1);
    Suivant(4);
    ASSERT_EQ(form_->Model().Generation(), 5);
    Trigger(Recommncer1);
    EXPECT_EQ(form_->Model().Generation(), 1);
    EXPECT_FALSE(form_->ClearBeforeDraw());
    EXPECT_EQ(At(0, 0), Blue);
    EXPECT_EQ(At(1, 1), Green);
    EXPECT_EQ(At(252, 369), Blue);
    // Generation 5 has a vertex here and the triangle has not, so this shows that the restart
    // cleared the square even in mode Avec.
    EXPECT_FALSE(ColourNear(FromGeneration3, 3, Blue));
    ExpectLabels(1, 3, Green);
    // Still mode Avec: the triangle stays beneath the next step.
    Suivant();
    EXPECT_EQ(At(252, 369), Blue);
}

} // namespace
} // namespace nivex
