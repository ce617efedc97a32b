// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/step_runner.h"

#include "extended/floating_environment.h"
#include "snowflake_window/input_blocker.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace nivex {

namespace {

// Steps of the progress bar.
constexpr int BarSteps = 1000;

} // namespace

void StepRunner::Cancel() noexcept {
    if (control_ != nullptr) {
        control_->Cancel();
    }
}

bool StepRunner::Run(QWidget& window, const QString& text, std::uint64_t units, const Work& work) {
    StepControl control;
    std::exception_ptr error;
    bool cancelled = false;
    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false;

    control_ = &control;
    // The user's commands run one at a time; this thread lives only for the step.
    std::jthread thread([&] {
        x87::SetUpThread();
        try {
            work(control);
        } catch (const StepCancelled&) {
            cancelled = true;
        } catch (...) {
            error = std::current_exception();
        }
        const std::lock_guard lock(mutex);
        finished = true;
        ended.notify_one();
    });
    const auto isFinished = [&] {
        const std::lock_guard lock(mutex);
        return finished;
    };
    {
        // A short step ends before anything shows: no dialog, no events in between.
        std::unique_lock lock(mutex);
        ended.wait_for(lock, delay_, [&] { return finished; });
    }
    if (!isFinished()) {
        const InputBlocker blocked(window);
        QProgressDialog dialog(text, QStringLiteral("Annuler"), 0, BarSteps, &window);
        dialog.setWindowTitle(window.window()->windowTitle());
        // Modal by the blocker rather than by Qt, which would also hold back the window's
        // close box: closing the window must stop the step.
        dialog.setWindowModality(Qt::NonModal);
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        dialog.setMinimumDuration(0);
        QEventLoop loop;
        QObject::connect(&dialog, &QProgressDialog::canceled, &dialog,
                         [&control] { control.Cancel(); });
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (isFinished()) {
                loop.quit();
                return;
            }
            if (!control.Cancelled() && units != 0) {
                const auto done = std::min(control.Done(), units);
                dialog.setValue(static_cast<int>(done * BarSteps / units));
            }
        });
        poll.start(20);
        dialog.show();
        loop.exec();
    }
    thread.join();
    control_ = nullptr;
    if (error) {
        std::rethrow_exception(error);
    }
    return !cancelled;
}

} // namespace nivex
