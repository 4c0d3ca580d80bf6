// The window procedures of the control classes, for their registration.
#pragma once

#include "osl/ui/window.h"

namespace osl::controls_detail {

WNDPROC ButtonProcedure();
WNDPROC StaticProcedure();
WNDPROC EditProcedure();
WNDPROC ComboBoxProcedure();
WNDPROC ComboListProcedure();
WNDPROC ListBoxProcedure();
WNDPROC ProgressProcedure();
WNDPROC CommandBarProcedure();
WNDPROC UpDownProcedure();
WNDPROC TabControlProcedure();
WNDPROC ReflectorProcedure();
WNDPROC MonthCalProcedure();
WNDPROC DatePickProcedure();
WNDPROC DatePickDropProcedure();
WNDPROC TreeViewProcedure();

// The class of the list a combo box drops.
inline constexpr char16_t kComboListClass[] = u"osl.combo.list";
// The class of the popup that holds a date picker's dropped calendar.
inline constexpr char16_t kDatePickDropClass[] = u"osl.datepick.drop";

}  // namespace osl::controls_detail
