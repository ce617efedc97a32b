// SPDX-License-Identifier: GPL-3.0-or-later
// How long Nivex's window thread goes without handling its events, at most, during each command
// at a generation: the window on Qt's offscreen platform, driven through its own handlers as the
// user drives it, and a timer that ticks every 2 ms on the window's thread to see the gaps.
//
//   QT_QPA_PLATFORM=offscreen build/release/bench/window_block_bench --benchmark_filter=/14
#include "extended/floating_environment.h"
#include "snowflake_window/application.h"
#include "snowflake_window/color_dialog.h"
#include "snowflake_window/error_box.h"
#include "snowflake_window/tform1.h"

#include <QAction>
#include <QElapsedTimer>
#include <QExposeEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace {

nivex::TForm1* form = nullptr;

// The longest time between two ticks of a timer on the window's thread.
class BlockMeter {
public:
    BlockMeter() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
        timer_.start(2);
    }
    void Reset() {
        longest_ = 0;
        since_.start();
    }
    double LongestMilliseconds() {
        Tick();
        return static_cast<double>(longest_) / 1e6;
    }

private:
    void Tick() {
        longest_ = std::max(longest_, since_.nsecsElapsed());
        since_.start();
    }

    QTimer timer_;
    QElapsedTimer since_;
    qint64 longest_ = 0;
};

// Runs the window's events until no step runs and none is due, for a moment longer.
void Settle() {
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.elapsed() < 300) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        if (form->Steps().Running()) {
            quiet.start();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

template <class Component> Component* Find(const char* name) {
    return form->findChild<Component*>(QString::fromLatin1(name));
}

void Press(const char* button) {
    Find<QPushButton>(button)->click();
    Settle();
}

void Choose(const char* item) {
    Find<QAction>(item)->trigger();
    Settle();
}

// The window system's word that the whole window is uncovered.
void Uncover() {
    QExposeEvent expose(QRegion(QRect(QPoint(0, 0), form->windowHandle()->size())));
    QApplication::sendEvent(form->windowHandle(), &expose);
    Settle();
}

// Each command from generation `generation` in mode Avec, the square drawn over at each step.
void BM_WindowThreadBlocks(benchmark::State& state) {
    const auto generation = static_cast<std::uint16_t>(state.range(0));
    BlockMeter meter;
    const auto measure = [&](const char* name, auto&& command) {
        meter.Reset();
        command();
        state.counters[name] = meter.LongestMilliseconds();
    };
    for (auto _ : state) {
        Choose("Recommncer1");
        Choose("Avectapeprcdente1");
        while (form->Model().Generation() + 1 < generation) {
            Press("BSuivant");
        }
        measure("suivant_ms", [] { Press("BSuivant"); });
        if (form->Model().Generation() != generation) {
            state.SkipWithError("the generation does not fit in memory");
            break;
        }
        measure("uncover_ms", [] { Uncover(); });
        // Generation over generation again, then minimised and restored: two exposes.
        Press("BPrecedent");
        Press("BSuivant");
        measure("restore_ms", [] {
            Uncover();
            Uncover();
        });
        measure("precedent_ms", [] { Press("BPrecedent"); });
        Press("BSuivant");
        measure("drawing_colour_ms", [] { Choose("Couleurdudessin1"); });
        measure("background_ms", [] { Choose("Couleurdefond2"); });
        measure("recommncer_ms", [] { Choose("Recommncer1"); });
    }
}

BENCHMARK(BM_WindowThreadBlocks)
    ->DenseRange(12, 15)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    x87::SetUpThread();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    nivex::TApplication app(argc, argv);
    // The colour dialog answers at once, a new colour each time; the error box only records.
    nivex::TColorDialog::SetChooser([](const QColor& previous, QWidget*) -> std::optional<QColor> {
        return QColor::fromRgb(previous.rgb() ^ 0x00FFFFFF);
    });
    nivex::SetErrorBox([](const QString&) {});
    nivex::TForm1 theForm;
    theForm.show();
    form = &theForm;
    Settle();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
