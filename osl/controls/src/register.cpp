// Registers the control classes once for the process.
#include <atomic>
#include <cstdint>

#include "control_state_internal.h"
#include "controls_internal.h"
#include "osl/controls/controls.h"
#include "osl/ui/input.h"

namespace osl {
namespace {

// Registers the window classes of the controls and remembers that it succeeded, so repeated calls
// cost little. Register treats a class that already exists as done and looks again if registering
// fails, which covers another thread getting there first. InitCommonControls repeats the pass
// whenever the count of unregistered classes has changed since the last full success.
bool Register(LPCWSTR name, WNDPROC proc, UINT style) {
    WNDCLASS existing;
    if (GetClassInfo(nullptr, name, &existing))
        return true;
    WNDCLASS wc;
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = controls_detail::kExtraBytes;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    return RegisterClass(&wc) != 0 || GetClassInfo(nullptr, name, &existing);
}

}  // namespace

BOOL InitCommonControls() {
    using namespace controls_detail;
    // Controls call this before every window they make. Once every class is
    // registered, they stay so until some class is unregistered.
    static std::atomic<std::uint64_t> registeredWhileRemoved{0};  // count + 1; 0 before the first success
    // Read before registering. If a class is unregistered during the pass, the stored count is
    // already out of date and the next call runs the pass again.
    const DWORD removed = UnregisteredClassCount();
    // With no class removed yet, success is stored as 1, which keeps it apart from the initial 0.
    // In 64 bits the + 1 can't wrap.
    if (registeredWhileRemoved.load(std::memory_order_acquire) == std::uint64_t{removed} + 1)
        return TRUE;
    bool ok = Register(WC_BUTTON, ButtonProcedure(), 0);
    // Register stands to the left of &&, so each class is still tried after an earlier one has
    // failed.
    ok = Register(WC_STATIC, StaticProcedure(), 0) && ok;
    ok = Register(WC_EDIT, EditProcedure(), 0) && ok;
    ok = Register(WC_COMBOBOX, ComboBoxProcedure(), 0) && ok;
    ok = Register(kComboListClass, ComboListProcedure(), 0) && ok;
    ok = Register(WC_LISTBOX, ListBoxProcedure(), CS_DBLCLKS) && ok;
    ok = Register(PROGRESS_CLASS, ProgressProcedure(), 0) && ok;
    ok = Register(WC_COMMANDBAR, CommandBarProcedure(), 0) && ok;
    ok = Register(UPDOWN_CLASS, UpDownProcedure(), 0) && ok;
    ok = Register(WC_TABCONTROL, TabControlProcedure(), 0) && ok;
    ok = Register(WC_REFLECTOR, ReflectorProcedure(), 0) && ok;
    ok = Register(MONTHCAL_CLASS, MonthCalProcedure(), 0) && ok;
    ok = Register(DATETIMEPICK_CLASS, DatePickProcedure(), 0) && ok;
    ok = Register(kDatePickDropClass, DatePickDropProcedure(), 0) && ok;
    ok = Register(WC_TREEVIEW, TreeViewProcedure(), CS_DBLCLKS) && ok;
    // Nothing is stored on failure, so the next call tries again.
    if (!ok)
        return FALSE;
    registeredWhileRemoved.store(std::uint64_t{removed} + 1, std::memory_order_release);
    return TRUE;
}

}  // namespace osl
