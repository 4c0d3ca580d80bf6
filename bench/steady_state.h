// Keeping a benchmark in the steady state of a running program, and
// noticing when it is not.
//
// An end of a form, a component or a popup hides and withdraws what it ends
// at once and keeps the rest for the message loop, which frees it on its
// next turn (a task the end posts to the thread's queue). A benchmark that
// ends such things without the loop's turn lets them pile up: each later
// iteration works past more of them, and the time per iteration grows with
// the number of iterations, which is a figure of the benchmark rather than
// of the program. RunLoopTurn is that turn, taken the way the loop takes
// it (the same queued task frees what was kept); such benchmarks run it in
// every iteration.
//
// DriftCheck catches what is still left over: Google Benchmark runs a row
// with growing iteration counts until the run is long enough, and a row
// whose time per iteration at the larger count clearly exceeds that at the
// smaller one is reported on the standard error.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <source_location>
#include <string>

#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"

namespace bench {

// Runs what the message loop would run on its next turn: every message and
// task queued for the calling thread, paint messages included.
inline void RunLoopTurn() {
    osl::MSG message{};
    while (osl::PeekMessage(&message, nullptr, 0, 0, osl::PM_REMOVE) != 0)
        (void)osl::DispatchMessage(&message);
}

// The same turn with nothing painted, for rows that measure building and
// ending rather than drawing: a window due for a paint is validated.
inline void RunLoopTurnWithoutPaint() {
    osl::MSG message{};
    while (osl::PeekMessage(&message, nullptr, 0, 0, osl::PM_REMOVE) != 0) {
        if (message.message == osl::WM_PAINT)
            (void)osl::ValidateRect(message.hwnd, nullptr);
        else
            (void)osl::DispatchMessage(&message);
    }
}

// The processor time the process has used, in seconds: unlike wall time,
// it holds steady on a loaded machine.
inline double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Times the iterations of one run of a row, from its making (just before
// the loop) to its end, and compares the time per iteration with the run
// of the same row before it. Processor time of the whole loop, paused parts
// included, so that work moved out of the measured part counts as well.
class DriftCheck {
public:
    // A run is compared only with a shorter one of at least this length,
    // so that the first run's warm-up and a short run's noise pass.
    static constexpr double kComparedSeconds = 0.01;
    // How much slower per iteration the longer run may be.
    static constexpr double kAllowedGrowth = 1.5;

    explicit DriftCheck(const benchmark::State& state, std::source_location where = std::source_location::current())
        : m_state(state), m_row(where.function_name()), m_start(ProcessorSeconds()) {}
    DriftCheck(const DriftCheck&) = delete;
    DriftCheck& operator=(const DriftCheck&) = delete;

    ~DriftCheck() {
        const double seconds = ProcessorSeconds() - m_start;
        const auto iterations = static_cast<double>(m_state.iterations());
        if (iterations < 1)
            return;
        Last& last = LastRun();
        // Runs of a row come one after another with growing counts; a count
        // that does not grow starts a new row (or repeats the last run).
        if (last.row == m_row && iterations > last.iterations && last.seconds >= kComparedSeconds) {
            const double before = last.seconds / last.iterations;
            const double now = seconds / iterations;
            if (now > before * kAllowedGrowth)
                std::fprintf(stderr,
                             "warning: %s: time per iteration grows with the iteration count: %.4g ms over %.0f "
                             "iterations, %.4g ms over %.0f; what an iteration leaves behind is not released\n",
                             m_row.c_str(), before * 1e3, last.iterations, now * 1e3, iterations);
        }
        last = Last{m_row, iterations, seconds};
    }

private:
    struct Last {
        std::string row;
        double iterations = 0;
        double seconds = 0;
    };
    static Last& LastRun() {
        static Last last;
        return last;
    }

    const benchmark::State& m_state;
    std::string m_row;
    double m_start;
};

}  // namespace bench
