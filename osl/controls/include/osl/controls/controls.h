// The native controls in one include, and the call that registers their
// window classes. Dialogs and frames call InitCommonControls once before they
// create a control by class name; calling it again does nothing.
#pragma once

#include "osl/controls/button.h"
#include "osl/controls/combobox.h"
#include "osl/controls/command_bar.h"
#include "osl/controls/date_picker.h"
#include "osl/controls/edit.h"
#include "osl/controls/file_dialog.h"
#include "osl/controls/listbox.h"
#include "osl/controls/month_calendar.h"
#include "osl/controls/progress.h"
#include "osl/controls/radio_button.h"
#include "osl/controls/reflector.h"
#include "osl/controls/static.h"
#include "osl/controls/tab.h"
#include "osl/controls/treeview.h"
#include "osl/controls/updown.h"

namespace osl {

// Registers "BUTTON", "STATIC", "EDIT", "COMBOBOX", "LISTBOX", the progress
// control, the command bar, the up-down control, the tab control, the
// reflecting container, the month calendar, the date picker and the tree view.
// Answers TRUE once they are all registered.
BOOL InitCommonControls();

}  // namespace osl
