// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/step_runner.h"

#include "snowflake_window/input_blocker.h"
#include "snowflake_window/step_dialog.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <semaphore>
#include <thread>
#include <utility>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace nivex {

namespace {

#ifdef __linux__
constexpr int StepNiceness = 10;
#endif

// The step's threads, and those it starts, which inherit it, give way to the window's thread and
// to the threads that Qt's painting shares its work out to, which the window's painting waits
// for: where processors are scarce, the window keeps painting and Annuler keeps answering.
void GiveWay() noexcept {
#ifdef __linux__
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), StepNiceness);
#endif
}

} // namespace

void StepRunner::Cancel() noexcept {
    if (step_ != nullptr) {
        step_->Cancel();
    }
}

StepOutcome StepRunner::Run(QWidget& window, SquareStep& step) {
    if (!step.HasWork()) {
        return step.Finish();
    }
    step_ = &step;
    const auto over = qScopeGuard([this] { step_ = nullptr; });
    std::optional<StepOutcome> outcome;
    try {
        Watch(window, step, outcome);
    } catch (...) {
        if (!outcome) {
            step.Fail(std::current_exception());
        }
    }
    return outcome ? *std::move(outcome) : step.Finish();
}

void StepRunner::Watch(QWidget& window, SquareStep& step, std::optional<StepOutcome>& outcome) {
    QEventLoop loop;
    InputBlocker blocker(window);
    // The step's word that its work is over, which the loop's quit brings without telling the
    // threads' tools; the window's word, once the step is finished, that its thread may give
    // back the storage that the committed step no longer uses; and whether there is any.
    std::binary_semaphore worked(0);
    std::binary_semaphore finished(0);
    bool letGo = false;
    const auto goOn = [&] {
        if (!std::exchange(letGo, true)) {
            finished.release();
        }
    };
    std::atomic<bool> givesBack = false;
    std::jthread worker;
    // However this ends, a step still running is stopped and waited for before what it uses
    // goes.
    const auto over = qScopeGuard([&] {
        if (worker.joinable()) {
            step.Cancel();
            goOn();
            worker.join();
        }
    });
    worker = std::jthread([&] {
        GiveWay();
        step.Work();
        worked.release();
        // By name: a functor would be an object that both threads use, whose count of owners
        // Qt keeps where ThreadSanitizer cannot see it.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
        finished.acquire();
        if (givesBack.load()) {
            step.GiveBack();
            QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
        }
    });

    std::unique_ptr<StepDialog> dialog;
    const auto update = [&] {
        if (dialog != nullptr) {
            dialog->setValue(static_cast<int>(step.Progress() * StepDialog::BarSteps));
        }
    };
    const auto showDialog = [&] {
        dialog = std::make_unique<StepDialog>(window, QString::fromStdString(step.Text()),
                                              step.Cancellable());
        QObject::connect(dialog.get(), &QProgressDialog::canceled, dialog.get(),
                         [this] { Cancel(); });
        blocker.KeepFocusOn(*dialog);
        update();
        dialog->show();
        dialog->activateWindow();
    };
    QTimer later;
    later.setSingleShot(true);
    QObject::connect(&later, &QTimer::timeout, &loop, showDialog);
    if (delay_.count() == 0) {
        showDialog();
    } else {
        later.start(delay_);
    }
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, update);
    poll.start(50);

    loop.exec();
    worked.acquire();
    // Input that came during the step and still waits goes with it; an Annuler among it still
    // counts, as the step is not finished yet.
    QCoreApplication::processEvents();
    outcome = step.Finish();
    givesBack = step.GivesBack();
    goOn();
    if (givesBack) {
        // Committed: nothing is left to cancel.
        if (dialog != nullptr) {
            dialog->SetCancellable(false);
        }
        loop.exec();
    }
    worker.join();
}

} // namespace nivex
