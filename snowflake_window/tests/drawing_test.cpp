// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fixture.h"
#include "snowflake/snowflake.h"
#include "snowflake_window/canvas.h"
#include "snowflake_picture/pixel_rounding.h"
#include "snowflake_window/tests/snowflake_drawing.h"

#include <QExposeEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QWindow>

namespace nivex {
namespace {

// Checks what the square shows after steps, mode changes and expose events, by sampling pixels
// where one generation differs from the others. The window opens on generation 1, and each click
// on BSuivant adds one. Mode Avec leaves earlier generations in the image, but the model holds
// only the current one, so a full repaint loses them. Most of the expose tests rely on that loss:
// whether the earlier curves survive tells whether the window repainted.
const QColor Red(255, 0, 0);
const QColor White(255, 255, 255);

using DrawingTest = FormTest;

TEST_F(DrawingTest, StartShowsTheTriangleInTheRedFramedWhiteSquare) {
    ASSERT_EQ(Image().size(), QSize(505, 505));
    EXPECT_EQ(form_->BoxSize(), 505);
    // The square is 505 pixels wide, so its frame lies on rows and columns 0 and 504.
    for (const QPoint corner : {QPoint(0, 0), QPoint(504, 0), QPoint(0, 504), QPoint(504, 504),
                                QPoint(252, 0), QPoint(0, 252), QPoint(504, 252)}) {
        EXPECT_EQ(At(corner.x(), corner.y()), Red) << corner.x() << "," << corner.y();
    }
    EXPECT_EQ(At(1, 1), White);
    EXPECT_EQ(At(503, 503), White);
    // The triangle's corners, its base and the inside.
    EXPECT_EQ(At(50, 369), Red);
    EXPECT_EQ(At(252, 19), Red);
    EXPECT_EQ(At(454, 369), Red);
    EXPECT_EQ(At(252, 369), Red);
    // The pixel just above the apex at (252, 19) is still background, which pins the apex to its
    // exact row.
    EXPECT_EQ(At(252, 18), White);
    EXPECT_EQ(At(252, 200), White);
    ExpectLabels(1, 3, White);
}

TEST_F(DrawingTest, SansShowsOnlyTheNewestGeneration) {
    Suivant(2);
    EXPECT_FALSE(ColourNear(OnlyInGeneration1, 3, Red));
    EXPECT_FALSE(ColourNear(OnlyInGeneration2, 3, Red));
    EXPECT_EQ(At(50, 291), Red);
    // The triangle has 3 sides and each step turns one side into 4, so generation 3 has 3 * 4 * 4
    // = 48.
    ExpectLabels(3, 48, White);
}

TEST_F(DrawingTest, AvecKeepsTheEarlierGenerationsBeneath) {
    Trigger(Avectapeprcdente1);
    Suivant(2);
    EXPECT_EQ(At(252, 369), Red);
    EXPECT_TRUE(ColourNear(OnlyInGeneration2, 1, Red));
    EXPECT_EQ(At(50, 291), Red);
    ExpectLabels(3, 48, White);
}

TEST_F(DrawingTest, PrecedentClearsEvenInModeAvec) {
    Trigger(Avectapeprcdente1);
    Suivant(2);
    Click(BPrecedent);
    EXPECT_EQ(form_->Model().Generation(), 2);
    EXPECT_FALSE(ColourNear(OnlyInGeneration1, 3, Red));
    EXPECT_TRUE(ColourNear(OnlyInGeneration2, 1, Red));
    EXPECT_FALSE(ColourNear(FromGeneration3, 3, Red));
    ExpectLabels(2, 12, White);
    // Stepping back cleared the picture without leaving mode Avec.
    EXPECT_FALSE(form_->ClearBeforeDraw());
}

TEST_F(DrawingTest, PrecedentAtGenerationOneChangesNothing) {
    Trigger(Avectapeprcdente1);
    Suivant();
    Trigger(Recommncer1);
    // Mode Avec left generation 2 beneath the triangle until the restart cleared it; draw it
    // again over the triangle so that any clearing would show.
    Trigger(Avectapeprcdente1);
    const QImage before = Image().copy();
    // The button stays enabled at generation 1, so the click does reach the form, which has to
    // ignore it.
    ASSERT_TRUE(BPrecedent->isEnabled());
    Click(BPrecedent);
    EXPECT_EQ(Image(), before);
    EXPECT_EQ(form_->Model().Generation(), 1);
    EXPECT_EQ(form_->Model().SidesPerEdge(), 1u);
}

TEST_F(DrawingTest, ExposeRepaintsTheCurrentGenerationAlone) {
    Trigger(Avectapeprcdente1);
    Suivant(2);
    ASSERT_TRUE(ColourNear(OnlyInGeneration2, 1, Red));
    QWindow* window = form_->windowHandle();
    ASSERT_NE(window, nullptr);
    // Stands in for the platform's request to repaint the whole window. The region is in window
    // coordinates.
    QExposeEvent expose(QRegion(QRect(QPoint(0, 0), window->size())));
    QApplication::sendEvent(window, &expose);
    Settle();
    EXPECT_FALSE(ColourNear(OnlyInGeneration1, 3, Red));
    EXPECT_FALSE(ColourNear(OnlyInGeneration2, 3, Red));
    EXPECT_EQ(At(50, 291), Red);
    ExpectLabels(3, 48, White);
}

// Mode Avec with generations 1 to 3 in the square, for exposes of parts of the window.
class PartialExposeTest : public FormTest {
protected:
    // The base SetUp must come first, since it creates the form and finds the actions. The final
    // assertion makes sure there are earlier generations to lose.
    void SetUp() override {
        FormTest::SetUp();
        Trigger(Avectapeprcdente1);
        Suivant(2);
        ASSERT_TRUE(EarlierGenerationsShow());
    }
    void Expose(const QRect& inWindow) {
        QExposeEvent expose{QRegion(inWindow)};
        QApplication::sendEvent(form_->windowHandle(), &expose);
        Settle();
    }
    // Generation 3 passes through neither point, so red at both can only be left from the steps
    // before it.
    bool EarlierGenerationsShow() const {
        return At(252, 369) == Red && ColourNear(OnlyInGeneration2, 1, Red);
    }
    QRect InWindow(const QWidget* w) const {
        return QRect(w->mapTo(form_.get(), QPoint(0, 0)), w->size());
    }
};

TEST_F(PartialExposeTest, ButtonsUncoveredKeepThePicture) {
    // The united rectangle also covers whatever lies between the two buttons.
    Expose(InWindow(BSuivant).united(InWindow(BQuitter)));
    EXPECT_TRUE(EarlierGenerationsShow());
    // Below the square and left of it, but not in it.
    const QRect square = InWindow(PaintBox1);
    Expose(QRect(0, square.bottom() + 1, form_->width(), 10));
    // The width is the square's left edge, so the last exposed column is the one just before the
    // square.
    Expose(QRect(0, square.top(), square.left(), square.height()));
    EXPECT_TRUE(EarlierGenerationsShow());
}

TEST_F(PartialExposeTest, PartOfTheSquareUncoveredRepaints) {
    const QRect square = InWindow(PaintBox1);
    // The strip starts 20 pixels before the square's last column and is 40 wide, so 21 columns
    // fall inside and 19 outside. Its 10 rows lie far above the points sampled below: even a small
    // overlap redraws the whole picture.
    Expose(QRect(square.right() - 20, square.top() + 5, 40, 10));
    EXPECT_FALSE(EarlierGenerationsShow());
    EXPECT_EQ(At(50, 291), Red);
    ExpectLabels(3, 48, White);
}

// Mode Avec with generations 1 to 3 in the square, and the Options menu opened over it.
class MenuOverSquareTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        Trigger(Avectapeprcdente1);
        Suivant(2);
        window_ = form_->windowHandle();
        ASSERT_NE(window_, nullptr);
        QMenu* menu = Couleurdefond1;
        // popup() returns at once, unlike exec(), so the test can go on while the menu is open.
        menu->popup(PaintBox1->mapToGlobal(QPoint(10, 10)));
        Settle();
        ASSERT_TRUE(menu->isVisible());
        // Taken while the menu is open and converted from screen to window coordinates, to be
        // exposed later as the area it hid.
        underMenu_ = QRect(window_->mapFromGlobal(menu->frameGeometry().topLeft()),
                           menu->frameGeometry().size());
    }

    void Expose(const QRect& area) {
        QExposeEvent expose{QRegion(area)};
        QApplication::sendEvent(window_, &expose);
        Settle();
    }
    bool EarlierGenerationsShow() const {
        return At(252, 369) == Red && ColourNear(OnlyInGeneration2, 1, Red);
    }

    QWindow* window_ = nullptr;
    QRect underMenu_;
};

TEST_F(MenuOverSquareTest, ClosingItKeepsThePicture) {
    // Choosing Sans only changes how the next step draws. The earlier generations must outlast
    // both the choice and the menu's closing.
    Sanstapeprcdente1->trigger();
    Couleurdefond1->close();
    Settle();
    // A window server without a copy of what the menu hid asks for the part it uncovered.
    Expose(underMenu_);
    EXPECT_TRUE(form_->ClearBeforeDraw());
    EXPECT_TRUE(EarlierGenerationsShow());

    // Uncovered beyond what the menu hid: the platform repaint.
    Expose(QRect(QPoint(0, 0), window_->size()));
    EXPECT_FALSE(ColourNear(OnlyInGeneration1, 3, Red));
    EXPECT_FALSE(ColourNear(OnlyInGeneration2, 3, Red));
}

// Exposes the same rectangle as the test above, but after a key press. The window may spare the
// picture only for the expose that follows the menu's closing, not for a later one that happens to
// match.
TEST_F(MenuOverSquareTest, LaterUncoveringOfTheSamePlaceRepaints) {
    Couleurdefond1->close();
    Settle();
    // No expose for the menu (the server kept a copy); the user acts, then another window
    // leaves the same place.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    // Shift alone starts no command, so the picture can change only through the expose.
    QApplication::sendEvent(form_.get(), &key);
    Expose(underMenu_);
    EXPECT_FALSE(EarlierGenerationsShow());
    EXPECT_EQ(At(50, 291), Red);
}

TEST_F(DrawingTest, ModeItemsDrawNothing) {
    Suivant();
    // A deep copy keeps its own pixels, whatever is drawn into the window's image afterwards.
    const QImage before = Image().copy();
    Trigger(Avectapeprcdente1);
    EXPECT_FALSE(form_->ClearBeforeDraw());
    Trigger(Sanstapeprcdente1);
    EXPECT_TRUE(form_->ClearBeforeDraw());
    EXPECT_EQ(Image(), before);
}

TEST_F(DrawingTest, GenerationNineCountsItsSides) {
    Suivant(8);
    EXPECT_EQ(form_->Model().Generation(), 9);
    // Eight steps from the triangle give 3 * 4^8 = 3 * 65536 = 196608 sides.
    ExpectLabels(9, 196608, White);
}

TEST_F(DrawingTest, SkippingRepeatedPixelsDrawsWhatEverySegmentDraws) {
    // Six steps lead to generation 7. The base runs from x = 50 to 454, and 404 / 3^6 is about
    // 0.55, so a side is shorter than a pixel and many neighbouring vertices round to the same
    // one.
    Suivant(6);
    TCanvas reference;
    QImage blank(Image().size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    reference.SetImage(std::move(blank));
    reference.SetPenColor(Red);
    // The right and bottom bounds are exclusive: 505 puts the frame on column and row 504.
    reference.Rectangle(0, 0, 505, 505);
    reference.MoveTo(RoundToPixel(form_->Model().FirstVertex()->X),
                     RoundToPixel(form_->Model().FirstVertex()->Y));
    // Walks the linked vertices to the null end and draws each segment, with no shortcut, as the
    // reference for the window's picture.
    for (const TVertex* v = form_->Model().FirstVertex()->Next; v != nullptr; v = v->Next) {
        reference.LineTo(RoundToPixel(v->X), RoundToPixel(v->Y));
    }
    // The labels lie below the curve's lowest row.
    const QRect curve(0, 0, 505, 484);
    EXPECT_EQ(Image().copy(curve), reference.Image().copy(curve));
}

} // namespace
} // namespace nivex
