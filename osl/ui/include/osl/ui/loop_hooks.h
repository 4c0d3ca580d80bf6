// What the message loop asks of the display while it looks for the next
// message, as slots the display fills in. The window system runs without a
// display until one installs its hooks (osl/display/display.h does): then
// nothing shows the screen and every message box is shown and waits.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace osl::ui {

struct IdleOutcome {
    bool didWork = false;  // something may have been queued: look again
    std::optional<std::chrono::steady_clock::time_point> wakeBy;
};

struct DisplayHooks {
    // Display work for the thread that owns the screen. `full` is set when
    // the loop would otherwise sleep (GetMessage): the screen is shown, the
    // screenshot written, replayed input fed and the idle exit checked.
    // Otherwise only the display's own events are read.
    IdleOutcome (*runWork)(bool full) = nullptr;
    // The answer to a message box that is not to be shown; none when it is
    // shown. `buttons` are the box's button ids in order, `defaultIndex`
    // the default's.
    std::optional<int> (*answerMessageBox)(const std::u16string& caption, const std::u16string& text,
                                           const std::vector<int>& buttons, std::size_t defaultIndex) = nullptr;
    // The answer to a file dialog that is not to be shown: the chosen path,
    // or nothing for a cancelled dialog; the outer none when it is shown.
    // `title` names the dialog ("Open" or "Save As"), `proposed` the name
    // it offers.
    std::optional<std::optional<std::u16string>> (*answerFileDialog)(const std::u16string& title,
                                                                     const std::u16string& filter,
                                                                     const std::u16string& proposed) = nullptr;
};

// The installed display's answer to a file dialog (see answerFileDialog);
// none (the dialog is shown) without a display.
std::optional<std::optional<std::u16string>> AnswerFileDialogUnshown(const std::u16string& title,
                                                                     const std::u16string& filter,
                                                                     const std::u16string& proposed);

// Installs the display's hooks for the rest of the process; `hooks` must
// outlive every message loop.
void InstallDisplayHooks(const DisplayHooks* hooks);

}  // namespace osl::ui
