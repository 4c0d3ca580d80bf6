// File dialogs answered without being shown. ZE_FILEDIALOG_ANSWERS lists the
// answers, separated by "|", one per dialog in order: a device path (the
// file chosen) or "cancel" (any letter case); every dialog after the list
// runs out is cancelled. Each dialog is appended to the ZE_MSGBOX log as
// one UTF-8 line:
//   [Open] All(*.*)|*.*| {a.txt} -> \My Documents\a.txt
// (the title, the filter, the proposed name and the answer, "cancel" for a
// cancelled one).
#pragma once

#include <optional>
#include <string>

namespace osl::display_detail {

// The next answer: the chosen path, or nothing when cancelled.
std::optional<std::u16string> AnswerFileDialog(const std::u16string& title, const std::u16string& filter,
                                               const std::u16string& proposed);

}  // namespace osl::display_detail
