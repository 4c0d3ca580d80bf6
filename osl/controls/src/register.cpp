// Registers the control classes once for the process.
#include "control_state_internal.h"
#include "controls_internal.h"
#include "osl/controls/controls.h"
#include "osl/ui/input.h"

namespace osl {
namespace {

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
    bool ok = Register(WC_BUTTON, ButtonProcedure(), 0);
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
    return ok ? TRUE : FALSE;
}

}  // namespace osl
