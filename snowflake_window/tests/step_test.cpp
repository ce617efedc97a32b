// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fixture.h"

#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <functional>
#include <vector>

namespace nivex {
namespace {

struct ModelPicture {
    std::uint16_t Generation;
    std::uint64_t SidesPerEdge;
    std::vector<const TVertex*> Vertices;
    QImage Image;

    bool operator==(const ModelPicture&) const = default;
};

// Generation 11 in mode Avec, with steps long enough on one thread for the dialog to be used,
// and the dialog coming up at once.
class LongStepTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        Trigger(Avectapeprcdente1);
        form_->SetThreadCount(1);
        Suivant(10);
        form_->Steps().SetDelay(std::chrono::milliseconds(0));
    }

    ModelPicture Capture() const {
        ModelPicture state{
            form_->Model().Generation(), form_->Model().SidesPerEdge(), {}, Image().copy()};
        for (const TVertex* v = form_->Model().FirstVertex(); v != nullptr; v = v->Next) {
            state.Vertices.push_back(v);
        }
        return state;
    }

    // Runs `whileUp` once the progress dialog shows, from within its event loop.
    void WhenTheDialogShows(std::function<void(QProgressDialog&)> whileUp) {
        QTimer::singleShot(0, form_.get(), [this, whileUp] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QProgressDialog*>(w);
                    dialog && dialog->isVisible()) {
                    seen_ = true;
                    whileUp(*dialog);
                }
            }
        });
    }

    // With the mouse, as the user would, through the application's event filters.
    static void ClickAnnuler(QProgressDialog& dialog) {
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Annuler")) {
                ClickWithTheMouse(*button);
            }
        }
    }
    static void ClickWithTheMouse(QWidget& widget) {
        const QPointF at(widget.width() / 2.0, widget.height() / 2.0);
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(&widget, &event);
        }
    }

    bool seen_ = false;
};

TEST_F(LongStepTest, DialogNamesTheGenerationAndOffersAnnuler) {
    QString text;
    QString title;
    QStringList buttons;
    WhenTheDialogShows([&](QProgressDialog& dialog) {
        text = dialog.labelText();
        title = dialog.windowTitle();
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            buttons << button->text();
        }
    });
    Suivant();
    ASSERT_TRUE(seen_);
    EXPECT_EQ(text, QStringLiteral("Génération 12 en cours…"));
    EXPECT_EQ(title, form_->windowTitle());
    EXPECT_EQ(buttons, QStringList{QStringLiteral("Annuler")});
    EXPECT_EQ(form_->Model().Generation(), 12);
    ExpectLabels(12, 3ull << 22, QColor(Qt::white));
}

TEST_F(LongStepTest, AnnulerLeavesModelAndPictureAsTheyWere) {
    const ModelPicture before = Capture();
    bool pictureKept = false;
    WhenTheDialogShows([&](QProgressDialog& dialog) {
        // The window stays live: a repaint shows the picture as it was, and a click on
        // Suivant is dropped rather than run later.
        PaintBox1->ScheduleRepaint();
        PaintBox1->repaint();
        ClickWithTheMouse(*BSuivant);
        BSuivant->click();
        pictureKept = Image() == before.Image;
        ClickAnnuler(dialog);
    });
    Suivant();
    ASSERT_TRUE(seen_);
    EXPECT_TRUE(pictureKept);
    // The repaint asked for during the step comes now, and wipes what mode Avec kept.
    Settle();
    PaintBox1->ScheduleRepaint();
    EXPECT_EQ(form_->Model().Generation(), before.Generation);
    EXPECT_EQ(form_->Model().SidesPerEdge(), before.SidesPerEdge);
    EXPECT_TRUE(Capture().Vertices == before.Vertices);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(LongStepTest, AnnulerOfAStepBackLeavesModelAndPictureAsTheyWere) {
    const ModelPicture before = Capture();
    WhenTheDialogShows([](QProgressDialog& dialog) { ClickAnnuler(dialog); });
    Click(BPrecedent);
    ASSERT_TRUE(seen_);
    EXPECT_EQ(Capture(), before);
}

TEST_F(LongStepTest, ClosingTheDialogCancelsAndKeepsEveryPixel) {
    const ModelPicture before = Capture();
    WhenTheDialogShows([](QProgressDialog& dialog) { dialog.close(); });
    Suivant();
    ASSERT_TRUE(seen_);
    EXPECT_EQ(Capture(), before);
    // The step goes through when it is asked again.
    Suivant();
    EXPECT_EQ(form_->Model().Generation(), 12);
}

TEST_F(LongStepTest, ClosingTheWindowStopsTheStepAndThenCloses) {
    const ModelPicture before = Capture();
    WhenTheDialogShows([this](QProgressDialog&) { form_->close(); });
    Suivant();
    ASSERT_TRUE(seen_);
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(form_->Model().Generation(), before.Generation);
    EXPECT_TRUE(Capture().Vertices == before.Vertices);
}

TEST_F(FormTest, ShortStepShowsNoDialog) {
    Suivant(3);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_EQ(qobject_cast<QProgressDialog*>(w), nullptr);
    }
    EXPECT_EQ(form_->Model().Generation(), 4);
}

} // namespace
} // namespace nivex
