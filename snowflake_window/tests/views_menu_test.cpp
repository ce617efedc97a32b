// SPDX-License-Identifier: GPL-3.0-or-later
// The menu "Affichage" of the form, beside "Options": its windows "Mesures" and "Loupe", each of
// its own, follow the generation shown, and the program's own window stays as it is with them open.
#include "form_fixture.h"

#include "snowflake_picture/loupe.h"
#include "snowflake_picture/snowflake_measures.h"
#include "snowflake_window/loupe_window.h"
#include "snowflake_window/measures_window.h"

#include <QElapsedTimer>
#include <QKeySequence>
#include <QMenuBar>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>

namespace nivex {
namespace {

// Drives the form through its own menu items and buttons and checks what the two views show
// against results computed afresh here: MeasureGeneration for the table, DrawLoupe for the
// picture. The views work on threads that read the form's model, so the tests wait through
// WaitFor, which turns the event loop, before they compare finished results. OpenMeasures and
// OpenLoupe trigger an item and hand back the window once it has settled. Expectations without a
// wait before them are meant so: they check what must hold at once, such as the generation
// followed or a view that has stopped.
class ViewsMenuTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        Affichage1 = Find<QMenu>("Affichage1");
        Mesures1 = Find<QAction>("Mesures1");
        Loupe1 = Find<QAction>("Loupe1");
    }

    // The condition is tested before the clock, so one that comes true during the last turn still
    // counts as met. One already true handles no events at all. After 30 seconds it gives up with
    // false, and the caller's assertion then reports the failure instead of the run hanging.
    template <class Condition> static bool WaitFor(const Condition& condition) {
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

    // EXPECT and not ASSERT, here and in OpenLoupe: ASSERT leaves by a bare return, which does not
    // compile in a function that returns a reference.
    MeasuresWindow& OpenMeasures() {
        Trigger(Mesures1);
        MeasuresWindow* window = form_->Measures();
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(WaitFor([&] { return !window->Measuring(); }));
        return *window;
    }

    LoupeWindow& OpenLoupe() {
        Trigger(Loupe1);
        LoupeWindow* window = form_->Loupe();
        EXPECT_NE(window, nullptr);
        // Not drawing is not enough, as an idle loupe may still have no picture; a test that
        // compares pixels needs both.
        EXPECT_TRUE(WaitFor([&] { return !window->Drawing() && !window->Area().Image().isNull(); }));
        return *window;
    }

    // The loupe's picture is DrawLoupe's of the form's model, in the square's colours.
    void ExpectLoupeDrawsTheModel(LoupeWindow& loupe, const QColor& pen, const QColor& brush) {
        ASSERT_TRUE(WaitFor([&] { return !loupe.Drawing(); }));
        // The view is copied, so the expected picture has the same size, place and magnification
        // as the one shown.
        const LoupeView view = *loupe.Area().View();
        QImage expected(view.Width(), view.Height(), QImage::Format_RGB32);
        // PixelRows takes its stride in pixels, while bytesPerLine() counts bytes at 4 to an RGB32
        // pixel: a row of 1600 bytes gives 400.
        PixelCanvas canvas(PixelRows{reinterpret_cast<Pixel*>(expected.bits()),
                                     expected.bytesPerLine() / 4, view.Width(), view.Height()});
        canvas.SetPenColor(pen.rgb());
        canvas.SetBrushColor(brush.rgb());
        DrawLoupe(canvas, view, form_->Model(), {loupe.palette().window().color().rgb()}, 1);
        // QImage holds pictures of different formats to be unequal even when they look the same,
        // hence the conversion first.
        EXPECT_TRUE(loupe.Area().Image().convertToFormat(QImage::Format_RGB32) == expected);
    }

    QMenu* Affichage1 = nullptr;
    QAction* Mesures1 = nullptr;
    QAction* Loupe1 = nullptr;
};

TEST_F(ViewsMenuTest, AffichageStandsBesideOptionsWithItsTwoItemsAndAccessKeys) {
    const QList<QAction*> titles = form_->menuBar()->actions();
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(titles[0], Couleurdefond1->menuAction());
    EXPECT_EQ(titles[1], Affichage1->menuAction());
    EXPECT_EQ(Affichage1->title(), QStringLiteral("&Affichage"));
    const QList<QAction*> items = Affichage1->actions();
    const QStringList captions = {QStringLiteral("&Mesures…"), QStringLiteral("&Loupe…")};
    // Stops the test on a wrong count, as the loop below indexes both lists with the same i.
    ASSERT_EQ(items.size(), captions.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->text(), captions[i]);
        EXPECT_FALSE(items[i]->isSeparator());
        EXPECT_FALSE(items[i]->isCheckable());
        EXPECT_TRUE(items[i]->shortcut().isEmpty());
    }
    // Alt+A beside Options' Alt+O; M and L within the menu.
    EXPECT_EQ(QKeySequence::mnemonic(Couleurdefond1->title()), QKeySequence(Qt::ALT | Qt::Key_O));
    EXPECT_EQ(QKeySequence::mnemonic(Affichage1->title()), QKeySequence(Qt::ALT | Qt::Key_A));
    // mnemonic() gives Alt with the letter after "&" wherever the text stands. In an open menu the
    // bare letter does, as the next test shows with L.
    EXPECT_EQ(QKeySequence::mnemonic(Mesures1->text()), QKeySequence(Qt::ALT | Qt::Key_M));
    EXPECT_EQ(QKeySequence::mnemonic(Loupe1->text()), QKeySequence(Qt::ALT | Qt::Key_L));
}

TEST_F(ViewsMenuTest, AltAOpensTheMenuAndItsLetterChoosesTheItem) {
    form_->activateWindow();
    // Menu access keys act in the active window only, so the key must not be sent before the form
    // is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    QTest::keyClick(form_.get(), Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(WaitFor([&] { return Affichage1->isVisible(); }));
    QTest::keyClick(Affichage1, Qt::Key_L);
    ASSERT_TRUE(WaitFor([&] { return !Affichage1->isVisible() && form_->Loupe() != nullptr; }));
    EXPECT_TRUE(form_->Loupe()->isVisible());
    // The form makes each view at the first triggering of its item, so no measures window means
    // that L chose Loupe alone.
    EXPECT_EQ(form_->Measures(), nullptr);
}

// The form's client where the form puts it, below a menu bar as high as with Options alone.
TEST_F(ViewsMenuTest, SecondMenuLeavesTheClientWhereItWas) {
    // The measure to compare with: a menu bar of the same font that holds the title of Options
    // alone.
    QMenuBar alone;
    alone.setFont(form_->menuBar()->font());
    alone.addMenu(Couleurdefond1->title());
    EXPECT_EQ(form_->menuBar()->sizeHint().height(), alone.sizeHint().height());
    EXPECT_EQ(form_->menuBar()->height(), form_->menuBar()->sizeHint().height());
    auto* scroll = Find<QScrollArea>("ClientScroll");
    ASSERT_NE(scroll, nullptr);
    // QRect's bottom() is the last row inside, top + height - 1. A bar 22 high at 0 ends at row
    // 21, and the client starts at 22.
    EXPECT_EQ(scroll->geometry().top(), form_->menuBar()->geometry().bottom() + 1);
    EXPECT_EQ(scroll->widget()->size(), QSize(536, 561));
}

TEST_F(ViewsMenuTest, MesuresOpensAWindowOfItsOwnThatFollowsSuivantAndPrecedent) {
    MeasuresWindow& window = OpenMeasures();
    EXPECT_TRUE(window.isVisible());
    // Both a child of the form and a window: the parent ties its lifetime to the form, while it
    // still stands on the desktop by itself.
    EXPECT_TRUE(window.isWindow());
    EXPECT_FALSE(window.isModal());
    EXPECT_EQ(window.parent(), form_.get());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Mesures"));
    EXPECT_EQ(window.Current(), 1);
    auto& table = *window.findChild<QTableWidget*>("Table");
    EXPECT_EQ(table.rowCount(), 1);

    // Each generation is waited for before the next step, because a step holds the views first and
    // so stops a measure under way; its row could then be missing from the count below. Current()
    // is checked before the wait, as it changes as soon as the view follows.
    for (int g = 2; g <= 4; ++g) {
        Suivant();
        EXPECT_EQ(window.Current(), g);
        ASSERT_TRUE(WaitFor([&] { return !window.Measuring(); }));
    }
    ASSERT_NE(window.Table().Find(form_->Model()), nullptr);
    // Each measured while it showed: all four rows, the last selected.
    EXPECT_EQ(table.rowCount(), 4);
    // Rows count from 0 and generations from 1, so generation 4 is in row 3.
    EXPECT_EQ(table.currentRow(), 3);
    const GenerationMeasures expected = MeasureGeneration(form_->Model(), 1);
    EXPECT_EQ(table.item(3, static_cast<int>(MeasureColumn::MeasuredPerimeter))->text().toStdString(),
              MeasureCell(expected, MeasureColumn::MeasuredPerimeter));

    // Back: from the table, measured at once.
    Click(BPrecedent);
    EXPECT_EQ(window.Current(), 3);
    // No wait comes before this on purpose: a generation already in the table must start no new
    // measure.
    EXPECT_FALSE(window.Measuring());
    EXPECT_EQ(table.currentRow(), 2);

    // Opened again, the same window.
    Trigger(Mesures1);
    EXPECT_EQ(form_->Measures(), &window);
    EXPECT_EQ(form_->findChildren<MeasuresWindow*>().size(), 1);
}

TEST_F(ViewsMenuTest, LoupeOpensAWindowOfItsOwnThatFollowsSuivantPrecedentAndTheColours) {
    LoupeWindow& window = OpenLoupe();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isWindow());
    EXPECT_FALSE(window.isModal());
    EXPECT_EQ(window.parent(), form_.get());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Loupe"));
    EXPECT_EQ(window.MagnificationText(), QStringLiteral("×2"));
    ExpectLoupeDrawsTheModel(window, Qt::red, Qt::white);

    Suivant(3);
    // Three steps from generation 1 give generation 4, and at ×2 the text names the one before it,
    // 3. After Précédent, generation 3 names 2.
    EXPECT_EQ(window.ShownText(), QStringLiteral("côtés proches de la génération 3"));
    ExpectLoupeDrawsTheModel(window, Qt::red, Qt::white);
    Click(BPrecedent);
    EXPECT_EQ(window.ShownText(), QStringLiteral("côtés proches de la génération 2"));
    ExpectLoupeDrawsTheModel(window, Qt::red, Qt::white);

    // One answer for each colour command, in order. The background is still white after the first,
    // which shows that each command changes its own colour alone.
    answers_ = {Qt::blue, Qt::yellow};
    Trigger(Couleurdudessin1);
    ExpectLoupeDrawsTheModel(window, Qt::blue, Qt::white);
    Trigger(Couleurdefond2);
    ExpectLoupeDrawsTheModel(window, Qt::blue, Qt::yellow);

    // Back at the triangle there is no earlier generation to name, hence the other text. A restart
    // keeps the chosen colours; only the form's creation sets red on white.
    Trigger(Recommncer1);
    EXPECT_EQ(window.ShownText(), QStringLiteral("côtés plus longs que ceux du triangle"));
    ExpectLoupeDrawsTheModel(window, Qt::blue, Qt::yellow);
}

// While a step changes the model, neither view reads it; after a cancel they follow the
// generation that stays.
TEST_F(ViewsMenuTest, ViewsStopWhileAStepRunsAndFollowWhateverItsEnd) {
    Suivant(6);
    MeasuresWindow& measures = OpenMeasures();
    LoupeWindow& loupe = OpenLoupe();
    // Starts false, so the test also fails if the step never runs the function below.
    bool quiet = false;
    WhenAStepRuns([&] {
        // The form holds both views before it begins a step that changes the model, so neither may
        // be at work by now.
        quiet = !measures.Measuring() && !loupe.Drawing();
        form_->Steps().Cancel();
    });
    Click(BSuivant);
    ASSERT_TRUE(WaitFor([&] { return !form_->Steps().Running(); }));
    EXPECT_TRUE(quiet);
    // Six steps made generation 7; the cancelled one would have made 8 and must leave no trace.
    EXPECT_EQ(form_->Model().Generation(), 7);
    ASSERT_TRUE(WaitFor([&] { return !measures.Measuring(); }));
    EXPECT_EQ(measures.Current(), 7);
    EXPECT_EQ(loupe.ShownText(), QStringLiteral("côtés proches de la génération 6"));
    ExpectLoupeDrawsTheModel(loupe, Qt::red, Qt::white);
}

// The same commands with the views open and without give the same window, pixel for pixel.
TEST_F(ViewsMenuTest, SpecsWindowIsTheSameWithTheViewsOpen) {
    // A second form with no view ever opened, given the same commands, serves as the reference.
    TForm1 plain;
    plain.show();
    Settle();
    OpenMeasures();
    OpenLoupe();
    const auto run = [&](TForm1& form, const char* name, int times) {
        auto* button = form.findChild<QPushButton*>(QString::fromLatin1(name));
        for (int i = 0; i < times; ++i) {
            button->click();
            Settle();
        }
    };
    // Four steps on and one back take both forms from generation 1 to 5, then to 4.
    for (TForm1* form : {form_.get(), &plain}) {
        run(*form, "BSuivant", 4);
        run(*form, "BPrecedent", 1);
    }
    ASSERT_TRUE(WaitFor([&] { return !form_->Measures()->Measuring(); }));
    EXPECT_EQ(form_->Model().Generation(), plain.Model().Generation());
    const TPaintBox& other = *plain.findChild<TPaintBox*>("PaintBox1");
    EXPECT_TRUE(Image() == other.Image());
    EXPECT_EQ(PaintBox1->accessibleDescription(), other.accessibleDescription());
    EXPECT_EQ(form_->size(), plain.size());
    EXPECT_EQ(form_->centralWidget()->geometry(), plain.centralWidget()->geometry());
    for (const char* name : {"PaintBox1", "BSuivant", "BPrecedent", "BQuitter"}) {
        const auto* mine = Find<QWidget>(name);
        const auto* theirs = plain.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_EQ(mine->geometry(), theirs->geometry()) << name;
    }
    EXPECT_TRUE(BSuivant->isEnabled());
    EXPECT_TRUE(BPrecedent->isEnabled());
    // Generation 4 has 3 × 4 × 4 × 4 = 192 sides, as each step makes four sides of one.
    ExpectLabels(4, 192, Qt::white);
}

TEST_F(ViewsMenuTest, QuitterClosesTheViewsWithTheWindow) {
    MeasuresWindow& measures = OpenMeasures();
    LoupeWindow& loupe = OpenLoupe();
    Click(BQuitter);
    EXPECT_FALSE(form_->isVisible());
    // The form closes its views but deletes them only in its destructor, so these references still
    // hold.
    EXPECT_FALSE(measures.isVisible());
    EXPECT_FALSE(loupe.isVisible());
    // Hidden is not enough: the form holds the views before it closes them, so that no thread goes
    // on reading the model.
    EXPECT_FALSE(measures.Measuring());
    EXPECT_FALSE(loupe.Drawing());
}

} // namespace
} // namespace nivex
