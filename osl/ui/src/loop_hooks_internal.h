// The window system's calls through the display hooks (see loop_hooks.h).
#pragma once

#include "osl/ui/loop_hooks.h"

namespace osl::ui_detail {

// The installed display's work; nothing done without a display.
ui::IdleOutcome RunDisplayWork(bool full);

// The installed display's answer to a message box; none (the box is shown)
// without a display.
std::optional<int> AnswerMessageBoxUnshown(const std::u16string& caption, const std::u16string& text,
                                           const std::vector<int>& buttons, std::size_t defaultIndex);

}  // namespace osl::ui_detail
