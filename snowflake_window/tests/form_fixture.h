// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake/tests/step_seams.h"
#include "snowflake_window/color_dialog.h"
#include "snowflake_window/error_box.h"
#include "snowflake_window/paint_box.h"
#include "snowflake_window/tform1.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMenu>
#include <QPointF>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <vector>

namespace nivex {

// Points of the 505 square that tell the generations apart: the middle of the triangle's base
// (generation 1 only), the middle of a side of the bump below the base (generation 2 only), and
// a vertex that generation 3 adds (it stays in every later one).
inline const QPointF OnlyInGeneration1(252, 369);
inline const QPointF OnlyInGeneration2(218.33, 427.19);
inline const QPointF FromGeneration3(50, 291);

// Everything of the window that a command may change, to compare before and after.
struct WindowState {
    std::uint16_t Generation;
    std::uint64_t SidesPerEdge;
    std::vector<const TVertex*> Vertices;
    QImage Image;
    QString Description;
    QColor Pen;
    QColor Background;

    bool operator==(const WindowState&) const = default;
};

void PrintTo(const WindowState& state, std::ostream* os);

// A shown window whose colour dialog answers from a queue (empty: Cancel) and whose error box
// only records its texts. Its components are found by the names that the form gives them.
class FormTest : public testing::Test {
protected:
    void SetUp() override {
        TColorDialog::SetChooser([this](const QColor& preselected, QWidget*) {
            preselected_.push_back(preselected);
            std::optional<QColor> answer;
            if (!answers_.empty()) {
                answer = answers_.front();
                answers_.pop_front();
            }
            return answer;
        });
        SetErrorBox([this](const QString& text) { errors_.push_back(text); });
        form_ = std::make_unique<TForm1>();
        PaintBox1 = Find<TPaintBox>("PaintBox1");
        BSuivant = Find<QPushButton>("BSuivant");
        BPrecedent = Find<QPushButton>("BPrecedent");
        BQuitter = Find<QPushButton>("BQuitter");
        Couleurdefond1 = Find<QMenu>("Couleurdefond1");
        Couleurdudessin1 = Find<QAction>("Couleurdudessin1");
        Couleurdefond2 = Find<QAction>("Couleurdefond2");
        Recommncer1 = Find<QAction>("Recommncer1");
        Sanstapeprcdente1 = Find<QAction>("Sanstapeprcdente1");
        Avectapeprcdente1 = Find<QAction>("Avectapeprcdente1");
        form_->Square().Watch(&seams_);
        SetPhaseHook([this](std::size_t phase) {
            if (phase == 0) {
                ++stepsStarted_;
            }
            HoldIfAsked(phase);
        });
        seams_.OnEnded([this] { HoldIfAsked(AtTheEnd); });
        form_->show();
        Settle();
    }

    template <class Component> Component* Find(const char* name) const {
        auto* found = form_->findChild<Component*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Called as each phase of each step begins, on the step's thread, with the phase's index;
    // what it throws fails the step there.
    void SetPhaseHook(seams::StepSeams::PhaseHook hook) { seams_.OnPhase(std::move(hook)); }

    void TearDown() override {
        form_.reset();
        TColorDialog::SetChooser({});
        SetErrorBox({});
    }

    static void Settle() { QApplication::processEvents(); }

    void Click(QAbstractButton* button) {
        button->click();
        Settle();
    }
    // Runs `action` on the window's thread while the next step is held at the start of its
    // phase of that index, on its own thread, which goes on once the action has run: the action
    // comes while the step runs, however fast the machine.
    void WhenAStepRuns(std::function<void()> action, std::size_t phase = 0) {
        {
            const std::lock_guard lock(holdMutex_);
            holdAt_ = phase;
        }
        // Looks at every turn of the window's event loop for the step held.
        auto* poll = new QTimer(form_.get());
        QObject::connect(poll, &QTimer::timeout, form_.get(), [this, poll, action] {
            {
                const std::lock_guard lock(holdMutex_);
                if (!held_) {
                    return;
                }
            }
            poll->stop();
            poll->deleteLater();
            action();
            {
                const std::lock_guard lock(holdMutex_);
                held_ = false;
            }
            holdReleased_.notify_all();
        });
        poll->start(0);
    }
    // Runs `action` on the window's thread once the next step's work has ended, before the
    // window commits it or takes it back.
    // The step is held on its own thread once its work is over, before it tells the window.
    void WhenAStepsWorkHasEnded(std::function<void()> action) {
        WhenAStepRuns(std::move(action), AtTheEnd);
    }

    void Trigger(QAction* action) {
        action->trigger();
        Settle();
    }
    void Suivant(int times = 1) {
        for (int i = 0; i < times; ++i) {
            Click(BSuivant);
        }
    }

    const QImage& Image() const { return PaintBox1->Image(); }
    QColor At(int x, int y) const { return Image().pixelColor(x, y); }

    // Whether a pixel of the colour lies within r pixels (in both directions) of p.
    bool ColourNear(const QPointF& p, int r, const QColor& c) const {
        const int cx = qRound(p.x());
        const int cy = qRound(p.y());
        for (int y = cy - r; y <= cy + r; ++y) {
            for (int x = cx - r; x <= cx + r; ++x) {
                if (Image().valid(x, y) && Image().pixelColor(x, y) == c) {
                    return true;
                }
            }
        }
        return false;
    }

    WindowState Capture() const;

    // Expects the labels "Génération : N     " and "Nombre de côtés : M     " where they
    // belong, pixel for pixel as those texts render on the brush colour in the paint box's font.
    void ExpectLabels(int generation, qulonglong sides, const QColor& brush) const;

    seams::StepSeams seams_;
    std::unique_ptr<TForm1> form_;
    // Steps begun since the window opened, counted on their own threads.
    std::atomic<int> stepsStarted_{0};
    TPaintBox* PaintBox1 = nullptr;
    QPushButton* BSuivant = nullptr;
    QPushButton* BPrecedent = nullptr;
    QPushButton* BQuitter = nullptr;
    QMenu* Couleurdefond1 = nullptr;
    QAction* Couleurdudessin1 = nullptr;
    QAction* Couleurdefond2 = nullptr;
    QAction* Recommncer1 = nullptr;
    QAction* Sanstapeprcdente1 = nullptr;
    QAction* Avectapeprcdente1 = nullptr;
    std::deque<QColor> answers_;
    std::vector<QColor> preselected_;
    std::vector<QString> errors_;

private:
    // Where a step is held once its work is over, rather than at a phase.
    static constexpr std::size_t AtTheEnd = SIZE_MAX;

    // On the step's thread, at the start of each phase and at the work's end: waits there, if
    // WhenAStepRuns asked, until the window's thread has run its action.
    void HoldIfAsked(std::size_t phase) {
        std::unique_lock lock(holdMutex_);
        if (holdAt_ != phase) {
            return;
        }
        holdAt_.reset();
        held_ = true;
        holdReleased_.wait(lock, [this] { return !held_; });
    }

    std::mutex holdMutex_;
    std::condition_variable holdReleased_;
    std::optional<std::size_t> holdAt_;
    bool held_ = false;
};

} // namespace nivex
