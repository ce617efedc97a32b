// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/step_runner.h"

#include "extended/floating_environment.h"
#include "snowflake_window/input_blocker.h"
#include "snowflake_window/step_dialog.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <exception>
#include <memory>
#include <thread>

namespace nivex {

void StepRunner::Cancel() noexcept {
    if (control_ != nullptr && cancellable_) {
        control_->Cancel();
    }
}

bool StepRunner::Run(QWidget& window, const QString& text, const std::vector<StepPhase>& phases,
                     const Work& work, const TakeBack& takeBack, bool cancellable) {
    StepControl control;
    control.SetPhaseHook(hook_);
    std::exception_ptr error;
    bool cancelled = false;
    QEventLoop loop;
    InputBlocker blocker(window);
    std::jthread worker;
    // However this ends, a step still running is stopped and waited for before what it uses
    // goes, and the runner is free again.
    const auto over = qScopeGuard([&] {
        if (worker.joinable()) {
            control.Cancel();
            worker.join();
        }
        control_ = nullptr;
    });
    worker = std::jthread([&] {
        x87::SetUpThread();
        bool completed = false;
        try {
            control.Start();
            work(control);
            completed = true;
        } catch (const StepCancelled&) {
            cancelled = true;
        } catch (...) {
            error = std::current_exception();
        }
        control.Finish(completed);
        // By name: a functor would be an object that both threads use, whose count of owners
        // Qt keeps where ThreadSanitizer cannot see it.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    control_ = &control;
    cancellable_ = cancellable;

    std::unique_ptr<StepDialog> dialog;
    double shown = 0;
    const auto update = [&] {
        if (dialog == nullptr || control.Cancelled()) {
            return;
        }
        // Never back: a phase's count may be read before its index.
        shown = std::max(shown, Progress(phases, control.Phase(), control.Done()));
        dialog->setValue(static_cast<int>(shown * StepDialog::BarSteps));
    };
    const auto showDialog = [&] {
        dialog = std::make_unique<StepDialog>(window, text, cancellable);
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
    worker.join();
    costs_.Learn(phases, control);
    // Input that came during the step and still waits goes with it; an Annuler among it still
    // counts.
    QCoreApplication::processEvents();
    // A copy: the hook may replace itself.
    if (const auto hook = beforeCommit_) {
        hook();
    }
    if (error) {
        std::rethrow_exception(error);
    }
    // The step commits only if no cancel came before this point, even one that came after the
    // work had ended.
    if (!cancelled && control.Cancelled()) {
        cancelled = true;
        if (takeBack) {
            takeBack();
        }
    }
    return !cancelled;
}

} // namespace nivex
