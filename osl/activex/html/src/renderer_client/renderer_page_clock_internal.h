// The processor time the renderer spends on one page as a whole: from the
// moment it has the request that loads the page and is ready for it, to
// the next such request, its layouts, every repaint and its rest together,
// against the page's budget. Each request keeps its own deadline too; this
// bounds a page whose requests each stay within theirs (a repaint answered
// as unfinished, asked again and again).
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "renderer_client/renderer_processor_allowance_internal.h"

namespace osl::renderer {

class PageClock {
public:
    PageClock(pid_t renderer, int budgetMs) : budget_(renderer, budgetMs) {}

    // A page's load is handed over; its time counts once the renderer is
    // ready (CountFromNow).
    void Begin() {
        loading_ = true;
        budget_.Stop();
    }
    // The renderer is ready: a page handed over counts from now on.
    void CountFromNow() {
        if (loading_ && !budget_.Counting())
            budget_.Start();
    }

    // How long to wait before looking again; -1 while no page counts.
    int NextLookMs() const { return budget_.NextLookMs(); }
    // Why the page fails, or nothing while it is within its budget.
    std::optional<std::string> Over() const { return budget_.Overrun("on the page"); }

private:
    ProcessorAllowance budget_;
    bool loading_ = false;
};

}  // namespace osl::renderer
