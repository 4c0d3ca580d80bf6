// The installed display hooks and the calls through them, which do nothing
// while no display is installed.
#include "osl/ui/loop_hooks.h"

#include <atomic>

#include "loop_hooks_internal.h"

namespace osl {
namespace {

// Holds one pointer to the display's table of callbacks and passes window system requests on to
// it. InstallDisplayHooks stores the pointer, and the other functions load it once and use that
// copy for both the test and the call, so a change in between cannot mix two tables. A missing
// table or a null callback gives a default outcome or an empty optional.
std::atomic<const ui::DisplayHooks*> installedHooks{nullptr};

}  // namespace

// Only the pointer is kept, so the table must outlive its use here; null uninstalls it.
void ui::InstallDisplayHooks(const DisplayHooks* hooks) {
    installedHooks.store(hooks);
}

ui::IdleOutcome ui_detail::RunDisplayWork(bool full) {
    const ui::DisplayHooks* hooks = installedHooks.load();
    return hooks && hooks->runWork ? hooks->runWork(full) : ui::IdleOutcome{};
}

std::optional<int> ui_detail::AnswerMessageBoxUnshown(const std::u16string& caption, const std::u16string& text,
                                                      const std::vector<int>& buttons, std::size_t defaultIndex) {
    const ui::DisplayHooks* hooks = installedHooks.load();
    if (!hooks || !hooks->answerMessageBox)
        return std::nullopt;
    return hooks->answerMessageBox(caption, text, buttons, defaultIndex);
}

std::optional<std::optional<std::u16string>> ui::AnswerFileDialogUnshown(const std::u16string& title,
                                                                         const std::u16string& filter,
                                                                         const std::u16string& proposed) {
    const ui::DisplayHooks* hooks = installedHooks.load();
    if (!hooks || !hooks->answerFileDialog)
        return std::nullopt;
    return hooks->answerFileDialog(title, filter, proposed);
}

}  // namespace osl
