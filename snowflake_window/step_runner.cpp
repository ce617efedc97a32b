// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/step_runner.h"

#include "snowflake_window/input_blocker.h"
#include "snowflake_window/step_dialog.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <memory>
#include <thread>

namespace nivex {

void StepRunner::Cancel() noexcept {
    if (step_ != nullptr) {
        step_->Cancel();
    }
}

StepOutcome StepRunner::Run(QWidget& window, SquareStep& step) {
    if (step.HasWork()) {
        step_ = &step;
        const auto over = qScopeGuard([this] { step_ = nullptr; });
        try {
            Watch(window, step);
        } catch (...) {
            step.Fail(std::current_exception());
        }
    }
    return step.Finish();
}

void StepRunner::Watch(QWidget& window, SquareStep& step) {
    QEventLoop loop;
    InputBlocker blocker(window);
    std::jthread worker;
    // However this ends, a step still running is stopped and waited for before what it uses
    // goes.
    const auto over = qScopeGuard([&] {
        if (worker.joinable()) {
            step.Cancel();
            worker.join();
        }
    });
    worker = std::jthread([&] {
        step.Work();
        // By name: a functor would be an object that both threads use, whose count of owners
        // Qt keeps where ThreadSanitizer cannot see it.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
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
    worker.join();
    // Input that came during the step and still waits goes with it.
    QCoreApplication::processEvents();
}

} // namespace nivex
