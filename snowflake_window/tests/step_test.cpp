// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fixture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace nivex {
namespace {

// With the mouse, as the user would, through the application's event filters; posted, the
// events come as the window's thread reads them.
void ClickWithTheMouse(QWidget& widget, bool posted = false) {
    // The centre, in the widget's own coordinates: a Qt button clicks only if the release still
    // falls on it.
    const QPointF at(widget.width() / 2.0, widget.height() / 2.0);
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The last but one argument is the set of buttons held after the event. At the release the
        // left button is the cause but is no longer held, hence NoButton.
        auto event = std::make_unique<QMouseEvent>(
            type, at, widget.mapToGlobal(at), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        if (posted) {
            // The event queue takes ownership of a posted event and deletes it after delivery,
            // hence release(). A sent event stays with the unique_ptr.
            QApplication::postEvent(&widget, event.release());
        } else {
            QApplication::sendEvent(&widget, event.get());
        }
    }
}

void ClickAnnuler(QProgressDialog& dialog) {
    // Found by its label, so in a dialog without such a button this clicks nothing and cancels
    // nothing.
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Annuler")) {
            ClickWithTheMouse(*button);
        }
    }
}

// Generation 11 in mode Avec, with steps long enough for the dialog to be used on as many
// refinement threads as the test says, and the dialog coming up at once.
class LongStepFixture : public FormTest {
protected:
    virtual unsigned Threads() const = 0;

    void SetUp() override {
        FormTest::SetUp();
        Trigger(Avectapeprcdente1);
        form_->SetThreadCount(Threads());
        Suivant(10);
        form_->Steps().SetDelay(std::chrono::milliseconds(0));
    }

    // Runs `whileUp` on the progress dialog, from within its event loop, while the next step
    // is held at the start of its phase of that index.
    void WhenTheDialogShows(std::function<void(QProgressDialog&)> whileUp, std::size_t phase = 0) {
        WhenAStepRuns([this, whileUp] { OnTheDialog(whileUp); }, phase);
    }
    // The same once the step's work has ended, before the window commits it or takes it back.
    void WhenTheWorkHasEnded(std::function<void(QProgressDialog&)> whileUp) {
        WhenAStepsWorkHasEnded([this, whileUp] { OnTheDialog(whileUp); });
    }

    void OnTheDialog(const std::function<void(QProgressDialog&)>& whileUp) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QProgressDialog*>(w); dialog && dialog->isVisible()) {
                seen_ = true;
                whileUp(*dialog);
            }
        }
    }

    // Compared before and after a cancelled step: equal vertices alone would not show that the
    // step had kept extra storage.
    std::size_t Capacity() const { return form_->Model().Storage().Capacity(); }

    bool seen_ = false;
};

class LongStepTest : public LongStepFixture, public testing::WithParamInterface<unsigned> {
protected:
    unsigned Threads() const override { return GetParam(); }
};

TEST_P(LongStepTest, DialogNamesTheGenerationAndOffersAnnuler) {
    QString text;
    QString title;
    QStringList buttons;
    Qt::WindowFlags flags;
    int width = 0;
    bool fixed = false;
    // The callback only records; the checks wait until the step has returned, when the dialog need
    // no longer exist.
    WhenTheDialogShows([&](QProgressDialog& dialog) {
        text = dialog.labelText();
        title = dialog.windowTitle();
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            buttons << button->text();
        }
        flags = dialog.windowFlags();
        width = dialog.width();
        fixed = dialog.minimumSize() == dialog.maximumSize();
    });
    Suivant();
    ASSERT_TRUE(seen_);
    EXPECT_EQ(text, QStringLiteral("Génération 12 en cours…"));
    EXPECT_EQ(title, form_->windowTitle());
    EXPECT_EQ(buttons, QStringList{QStringLiteral("Annuler")});
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(fixed);
    // The caption whole, in bold, with room beside it in the title bar.
    QFont bold = form_->font();
    bold.setBold(true);
    EXPECT_GT(width, QFontMetrics(bold).horizontalAdvance(title) + 100);
    EXPECT_EQ(form_->Model().Generation(), 12);
    // The triangle has 3 sides and each generation multiplies them by 4, so generation 12 has 3 *
    // 4^11 = 3 * 2^22 = 12582912.
    ExpectLabels(12, 3ull << 22, QColor(Qt::white));
    EXPECT_EQ(PaintBox1->accessibleDescription(), QStringLiteral("Génération 12, 12582912 côtés"));
}

TEST_P(LongStepTest, AnnulerLeavesEverythingAsItWasAndGivesTheMemoryBack) {
    const WindowState before = Capture();
    const std::size_t capacity = Capacity();
    WhenTheDialogShows([&](QProgressDialog& dialog) {
        // A click on Suivant meanwhile is dropped rather than run later.
        ClickWithTheMouse(*BSuivant);
        // click() calls the button directly, so a filter that drops the mouse events above is not
        // enough to stop this one.
        BSuivant->click();
        ClickAnnuler(dialog);
    });
    Suivant();
    ASSERT_TRUE(seen_);
    EXPECT_EQ(Capture(), before);
    EXPECT_EQ(Capacity(), capacity);
    EXPECT_EQ(form_->Model().Storage().Spare(), 0u);
    EXPECT_TRUE(errors_.empty());
}

// The step from 11 back to 10 is stopped midway and must end at generation 11 again, in storage of
// the same capacity as before.
TEST_P(LongStepTest, AnnulerOfAStepBackLinksItsVerticesBackInPlace) {
    const WindowState before = Capture();
    const std::size_t capacity = Capacity();
    WhenTheDialogShows([](QProgressDialog& dialog) { ClickAnnuler(dialog); });
    Click(BPrecedent);
    ASSERT_TRUE(seen_);
    EXPECT_EQ(Capture(), before);
    EXPECT_EQ(Capacity(), capacity);
}

// Annuler wins, whenever it comes while the dialog shows: while the work runs, in any of its
// phases, or once it has ended and the window has yet to commit the step.
struct AnnulerCase {
    const char* name;
    const char* component; // the button or the menu item
    // The phase in which Annuler comes, or none: once the work has ended.
    std::optional<std::size_t> phase;
};

void PrintTo(const AnnulerCase& annuler, std::ostream* os) {
    *os << annuler.name;
}

class AnnulerTest : public LongStepFixture,
                    public testing::WithParamInterface<std::tuple<AnnulerCase, unsigned>> {
protected:
    unsigned Threads() const override { return std::get<1>(GetParam()); }
};

TEST_P(AnnulerTest, TakesTheStepBack) {
    const AnnulerCase& annuler = std::get<0>(GetParam());
    const WindowState before = Capture();
    const std::size_t capacity = Capacity();
    answers_ = {QColor(Qt::blue)};
    if (annuler.phase) {
        WhenTheDialogShows(ClickAnnuler, *annuler.phase);
    } else {
        WhenTheWorkHasEnded(ClickAnnuler);
    }
    const QString component = QString::fromLatin1(annuler.component);
    if (auto* button = form_->findChild<QPushButton*>(component)) {
        Click(button);
    } else {
        Trigger(Find<QAction>(annuler.component));
    }
    ASSERT_TRUE(seen_);
    EXPECT_EQ(Capture(), before);
    EXPECT_EQ(Capacity(), capacity);
    EXPECT_EQ(form_->Model().Storage().Spare(), 0u);
    EXPECT_TRUE(errors_.empty());
    // Asked again, the step goes through.
    answers_ = {QColor(Qt::blue)};
    if (auto* button = form_->findChild<QPushButton*>(component)) {
        Click(button);
    } else {
        Trigger(Find<QAction>(annuler.component));
    }
    EXPECT_NE(Capture(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, AnnulerTest,
    testing::Combine(
        testing::Values(AnnulerCase{"SuivantRefining", "BSuivant", 0},
                        AnnulerCase{"SuivantDrawing", "BSuivant", 1},
                        AnnulerCase{"SuivantEnded", "BSuivant", std::nullopt},
                        AnnulerCase{"PrecedentCoarsening", "BPrecedent", 0},
                        AnnulerCase{"PrecedentDrawing", "BPrecedent", 1},
                        AnnulerCase{"PrecedentEnded", "BPrecedent", std::nullopt},
                        AnnulerCase{"DrawingColour", "Couleurdudessin1", 0},
                        AnnulerCase{"DrawingColourEnded", "Couleurdudessin1", std::nullopt},
                        AnnulerCase{"BackgroundColour", "Couleurdefond2", 0},
                        AnnulerCase{"BackgroundColourEnded", "Couleurdefond2", std::nullopt}),
        testing::Values(1u, 4u)),
    [](const testing::TestParamInfo<std::tuple<AnnulerCase, unsigned>>& info) {
        return std::get<0>(info.param).name + std::string("Threads") +
               std::to_string(std::get<1>(info.param));
    });

// Without a cancel, the step that the hook lets end goes through.
TEST_P(LongStepTest, StepWhoseWorkEndedWithoutAnnulerIsCommitted) {
    WhenTheWorkHasEnded([](QProgressDialog&) {});
    Suivant();
    ASSERT_TRUE(seen_);
    EXPECT_EQ(form_->Model().Generation(), 12);
    ExpectLabels(12, 3ull << 22, QColor(Qt::white));
}

// After Précédent the window holds no more than a quarter above what the generation it shows
// takes when reached forward: the storage kept for taking the step back goes within the step.
TEST_P(LongStepTest, PrecedentGivesBackWhatTheGenerationItLeavesDoesNotUse) {
    Snowflake reference;
    reference.BuildTriangle(505);
    while (reference.Generation() < 11) {
        reference.NextGeneration();
    }
    const std::size_t atEleven = reference.Storage().Capacity();
    Suivant();
    ASSERT_EQ(form_->Model().Generation(), 12);
    Click(BPrecedent);
    EXPECT_EQ(form_->Model().Generation(), 11);
    EXPECT_FALSE(form_->Steps().Running());
    EXPECT_LE(Capacity(), atEleven * 5 / 4);
    EXPECT_EQ(form_->Model().Storage().Spare(), 0u);
    EXPECT_TRUE(errors_.empty());
    // And the window steps on from there.
    Suivant();
    EXPECT_EQ(form_->Model().Generation(), 12);
}

// Minimised, by the window manager or with the window, the dialog comes back at once with
// the window: Annuler is never out of reach while the step runs.
TEST_P(LongStepTest, MinimisingTheDialogOrTheWindowBringsBothBack) {
    const WindowState before = Capture();
    bool dialogBack = false;
    bool bothBack = false;
    WhenTheDialogShows([&](QProgressDialog& dialog) {
        dialog.showMinimized();
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
        }
        dialogBack = !dialog.isMinimized() && dialog.isVisible();
        form_->showMinimized();
        dialog.showMinimized();
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
        }
        bothBack = !form_->isMinimized() && form_->isVisible() && !dialog.isMinimized() &&
                   dialog.isVisible();
        ClickAnnuler(dialog);
    });
    Suivant();
    ASSERT_TRUE(seen_);
    EXPECT_TRUE(dialogBack);
    EXPECT_TRUE(bothBack);
    // Taken back; the window restored repaints its square, as any restored window does.
    EXPECT_EQ(form_->Model().Generation(), before.Generation);
    EXPECT_TRUE(Capture().Vertices == before.Vertices);
}

TEST_P(LongStepTest, ClosingTheDialogOrEscapeCancelsAndKeepsEveryPixel) {
    const WindowState before = Capture();
    WhenTheDialogShows([](QProgressDialog& dialog) { dialog.close(); });
    Suivant();
    ASSERT_TRUE(seen_);
    EXPECT_EQ(Capture(), before);

    // Without this the first dialog would satisfy the second assertion even if no other came up.
    seen_ = false;
    WhenTheDialogShows([](QProgressDialog& dialog) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &escape);
    });
    Suivant();
    ASSERT_TRUE(seen_);
    EXPECT_EQ(Capture(), before);
    // The step goes through when it is asked again.
    Suivant();
    EXPECT_EQ(form_->Model().Generation(), 12);
}

TEST_P(LongStepTest, DialogTakesTheActivationBackFromTheWindow) {
    const WindowState before = Capture();
    QWidget* activeAfter = nullptr;
    QWidget* dialogShown = nullptr;
    WhenTheDialogShows([&](QProgressDialog& dialog) {
        dialogShown = &dialog;
        form_->activateWindow();
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
        }
        activeAfter = QApplication::activeWindow();
        // Escape reaches the dialog, which cancels.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(
            QApplication::focusWidget() ? QApplication::focusWidget() : activeAfter, &escape);
    });
    Suivant();
    ASSERT_TRUE(seen_);
    EXPECT_EQ(activeAfter, dialogShown);
    EXPECT_EQ(Capture(), before);
}

TEST_P(LongStepTest, ClosingTheWindowStopsTheStepAndThenCloses) {
    const WindowState before = Capture();
    // closeEvent refuses this close, cancels the step and remembers the wish. AfterStep then
    // closes the window, so it is hidden by the time Suivant() returns.
    WhenTheDialogShows([this](QProgressDialog&) { form_->close(); });
    Suivant();
    ASSERT_TRUE(seen_);
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(form_->Model().Generation(), before.Generation);
    EXPECT_TRUE(Capture().Vertices == before.Vertices);
}

TEST_P(LongStepTest, RecommncerCannotBeCancelledOnceItGivesTheMemoryBack) {
    // A placeholder rather than an empty list, so that a callback that never ran cannot pass for a
    // dialog without buttons.
    QStringList buttons{QStringLiteral("none looked at")};
    bool stillUp = false;
    WhenTheDialogShows([&](QProgressDialog& dialog) {
        buttons.clear();
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            buttons << button->text();
        }
        // Both ways of dismissing the dialog are tried, and neither may hide it, since this
        // command runs with cancelling switched off.
        dialog.close();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &escape);
        stillUp = dialog.isVisible();
    });
    Trigger(Recommncer1);
    ASSERT_TRUE(seen_);
    EXPECT_EQ(buttons, QStringList{});
    EXPECT_TRUE(stillUp);
    EXPECT_EQ(form_->Model().Generation(), 1);
    // Generation 11 had 3 * 4^10 = 3145728 sides, so a capacity of 4 shows that its storage was
    // really given up.
    EXPECT_EQ(form_->Model().Storage().Capacity(), 4u);
    ExpectLabels(1, 3, QColor(Qt::white));
}

TEST_P(LongStepTest, AnnulerOfANewColourKeepsTheOldOne) {
    const WindowState before = Capture();
    // The answers serve the two commands in turn, blue for the drawing and then green for the
    // background. The second opening is therefore preselected with blue, although the redraw in
    // blue was cancelled.
    answers_ = {QColor(Qt::blue), QColor(Qt::green)};
    WhenTheDialogShows([](QProgressDialog& dialog) { ClickAnnuler(dialog); });
    Trigger(Couleurdudessin1);
    ASSERT_TRUE(seen_);
    seen_ = false;
    WhenTheDialogShows([](QProgressDialog& dialog) { ClickAnnuler(dialog); });
    Trigger(Couleurdefond2);
    ASSERT_TRUE(seen_);
    EXPECT_EQ(Capture(), before);
    // The dialog keeps the choice, for its next opening.
    EXPECT_EQ(preselected_.back(), QColor(Qt::blue));
}

// Each test runs twice, with 1 and with 4 as the number that SetUp hands to SetThreadCount.
INSTANTIATE_TEST_SUITE_P(Threads, LongStepTest, testing::Values(1u, 4u),
                         [](const testing::TestParamInfo<unsigned>& info) {
                             return "Threads" + std::to_string(info.param);
                         });

TEST_F(FormTest, ShortStepShowsNoDialog) {
    Suivant(3);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Visibility is not asked for: even a hidden progress dialog left behind would fail the
        // test.
        EXPECT_EQ(qobject_cast<QProgressDialog*>(w), nullptr);
    }
    EXPECT_EQ(form_->Model().Generation(), 4);
}

// Clicks that come while a step runs are dropped, from its first instant, long before any
// dialog shows: five quick clicks make one step.
TEST_F(FormTest, InputDuringAStepIsDropped) {
    Suivant(4);
    WhenAStepRuns([this] {
        for (int i = 0; i < 4; ++i) {
            ClickWithTheMouse(*BSuivant, true);
        }
    });
    ClickWithTheMouse(*BSuivant);
    // Delivers whatever is still queued, so that a click kept for later instead of dropped would
    // show in the count.
    Settle();
    // Four steps reach generation 5. Of the five clicks, one sent and four posted, only the first
    // counts: 5 + 1 = 6.
    EXPECT_EQ(form_->Model().Generation(), 6);
}

// A command that fails in any of its phases, for lack of memory, leaves the model, the
// picture, its labels and its description as they were, and says why.
struct FailureCase {
    const char* name;
    // Index of the phase, from 0, in which the hook throws.
    std::size_t phase;
    const char* component; // the button or the menu item
};

class FailingStepTest : public FormTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailingStepTest, RollsEverythingBack) {
    Trigger(Avectapeprcdente1);
    Suivant(3);
    const WindowState before = Capture();
    const std::size_t capacity = form_->Model().Storage().Capacity();
    SetPhaseHook([](std::size_t phase) {
        if (phase == GetParam().phase) {
            throw std::bad_alloc();
        }
    });
    answers_ = {QColor(Qt::blue)};
    const QString component = QString::fromLatin1(GetParam().component);
    if (auto* button = form_->findChild<QPushButton*>(component)) {
        Click(button);
    } else {
        Trigger(Find<QAction>(GetParam().component));
    }
    SetPhaseHook({});
    EXPECT_EQ(Capture(), before);
    EXPECT_LE(form_->Model().Storage().Capacity(), capacity);
    EXPECT_EQ(errors_, std::vector<QString>{QStringLiteral("Mémoire insuffisante")});
    EXPECT_FALSE(form_->Steps().Running());
    // And the window goes on.
    Suivant();
    EXPECT_EQ(form_->Model().Generation(), before.Generation + 1);
}

INSTANTIATE_TEST_SUITE_P(Commands, FailingStepTest,
                         testing::Values(FailureCase{"SuivantRefining", 0, "BSuivant"},
                                         FailureCase{"SuivantDrawing", 1, "BSuivant"},
                                         FailureCase{"PrecedentCoarsening", 0, "BPrecedent"},
                                         FailureCase{"PrecedentDrawing", 1, "BPrecedent"},
                                         FailureCase{"DrawingColour", 0, "Couleurdudessin1"},
                                         FailureCase{"BackgroundColour", 0, "Couleurdefond2"},
                                         FailureCase{"Recommncer", 0, "Recommncer1"}),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                             return info.param.name;
                         });

} // namespace
} // namespace nivex
