// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fixture.h"
#include "snowflake_picture/snowflake_commands.h"
#include "snowflake_window/tests/snowflake_drawing.h"

#include <QExposeEvent>
#include <QProgressDialog>
#include <QWindow>
#include <chrono>
#include <functional>

namespace nivex {
namespace {

const QColor Red(255, 0, 0);

// Each step draws once; the platform's repaint of a short drawing runs at once, without one.
class RepaintTest : public FormTest {
protected:
    // The whole window uncovered, as a window server tells it.
    void Uncover() {
        QExposeEvent expose(QRegion(QRect(QPoint(0, 0), form_->windowHandle()->size())));
        QApplication::sendEvent(form_->windowHandle(), &expose);
        Settle();
    }
    bool EarlierGenerationsShow() const {
        return At(252, 369) == Red && ColourNear(OnlyInGeneration2, 1, Red);
    }
    // Every repaint drawn as a step, however short.
    void RepaintsAreLong() { form_->SetSegmentsDrawnAtOnce(0); }

    // A canvas like the paint box's, blank.
    TCanvas Blank() const {
        TCanvas canvas;
        QImage image(Image().size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        canvas.SetImage(std::move(image));
        canvas.SetPenColor(Red);
        canvas.SetBrushColor(Qt::white);
        canvas.SetFont(PaintBox1->font(), PaintBox1->LabelColor());
        return canvas;
    }
};

TEST_F(RepaintTest, UncoveringWhatIsAlreadyARepaintDrawsNothing) {
    Suivant(2);
    const int steps = stepsStarted_;
    const qint64 picture = Image().cacheKey();
    // An uncovering, a minimising and restoring: the picture is what a repaint would draw.
    Uncover();
    Uncover();
    EXPECT_EQ(Image().cacheKey(), picture);
    RepaintsAreLong();
    Uncover();
    EXPECT_EQ(Image().cacheKey(), picture);
    EXPECT_EQ(stepsStarted_, steps);
}

TEST_F(RepaintTest, TwoUncoveringsOfTheSameGenerationRepaintOnce) {
    Trigger(Avectapeprcdente1);
    Suivant(2);
    ASSERT_TRUE(EarlierGenerationsShow());
    Uncover();
    EXPECT_FALSE(EarlierGenerationsShow());
    const qint64 repainted = Image().cacheKey();
    Uncover();
    EXPECT_EQ(Image().cacheKey(), repainted);
}

TEST_F(RepaintTest, LongRepaintShowsThePictureAlreadyDrawnWhileItRuns) {
    Trigger(Avectapeprcdente1);
    Suivant(2);
    RepaintsAreLong();
    form_->Steps().SetDelay(std::chrono::milliseconds(0));
    const QImage before = Image().copy();
    const int steps = stepsStarted_;
    QString text;
    bool pictureShown = false;
    WhenAStepRuns([&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QProgressDialog*>(w); dialog && dialog->isVisible()) {
                text = dialog->labelText();
                pictureShown = Image() == before;
            }
        }
    });
    Uncover();
    Settle();
    EXPECT_EQ(text, QStringLiteral("Génération 3 en cours…"));
    EXPECT_TRUE(pictureShown);
    EXPECT_EQ(stepsStarted_, steps + 1);
    EXPECT_FALSE(EarlierGenerationsShow());
    EXPECT_EQ(At(50, 291), Red);
    ExpectLabels(3, 48, QColor(Qt::white));
}

// The square uncovered while a step runs: after the step, a repaint only where the step drew
// over the picture.
struct UncoveredCase {
    const char* name;
    bool avec;
    int steps;
};

class UncoveredDuringAStepTest : public RepaintTest,
                                 public testing::WithParamInterface<UncoveredCase> {};

TEST_P(UncoveredDuringAStepTest, RepaintsOnlyWhatTheStepDrewOver) {
    if (GetParam().avec) {
        Trigger(Avectapeprcdente1);
    }
    Suivant(2);
    RepaintsAreLong();
    const int steps = stepsStarted_;
    WhenAStepRuns([this] { Uncover(); });
    Suivant();
    Settle();
    EXPECT_EQ(stepsStarted_ - steps, GetParam().steps);
    EXPECT_EQ(form_->Model().Generation(), 4);
    // Neither the triangle's base nor the bump below it: generation 4 alone.
    EXPECT_FALSE(EarlierGenerationsShow());
}

INSTANTIATE_TEST_SUITE_P(Modes, UncoveredDuringAStepTest,
                         testing::Values(UncoveredCase{"Sans", false, 1},
                                         UncoveredCase{"Avec", true, 2}),
                         [](const testing::TestParamInfo<UncoveredCase>& info) {
                             return info.param.name;
                         });

// A step drawn over a picture that owes a repaint comes after that repaint, in the same step.
TEST_F(RepaintTest, StepOverAPictureThatOwesARepaintDrawsOverTheRepaint) {
    Trigger(Avectapeprcdente1);
    Suivant(2);
    RepaintsAreLong();
    const int steps = stepsStarted_;
    PaintBox1->ScheduleRepaint();
    PaintBox1->repaint();
    // The repaint is owed, and the click comes before it runs.
    BSuivant->click();
    Settle();
    EXPECT_EQ(stepsStarted_, steps + 1);

    Snowflake model;
    model.BuildTriangle(505);
    model.NextGeneration();
    model.NextGeneration();
    TCanvas expected = Blank();
    Repaint(model, expected.Square(), {505, false}, nullptr);
    model.NextGeneration();
    DrawSnowflake(expected, model, model.FirstVertex(), model.Generation(), 505);
    EXPECT_TRUE(Image() == expected.Image());
}

} // namespace
} // namespace nivex
