// The form runner's menu bar. The program builds its main menu from the
// application's menu definition; the runner, which has no application
// definition, builds it from the first form's Menu element the same way
// (no "Tool" popup) and keeps it while later forms are shown. A command
// opens the url of its item, as the program's main window does.
#pragma once

#include "osl/ui/window.h"
#include "ze_domelement.h"
#include "ze_menu.h"
#include "ze_menuhandler.h"

namespace ze_formrun {

class RunMenu {
public:
    RunMenu() = default;
    RunMenu(const RunMenu&) = delete;
    RunMenu& operator=(const RunMenu&) = delete;
    ~RunMenu();

    // Builds the bar from the Menu element of a form document and shows it
    // on window; nothing when the document has no menu items or a bar is
    // already shown.
    void Show(osl::HWND window, const Ze_DOMElemList& document);
    // The url that the command opens: empty when the id is not one of the
    // bar's items, the item has no url or is disabled.
    Ze_WString UrlOfCommand(int commandId) const;

private:
    osl::HWND m_window = nullptr;
    // The definition the handler's records point into.
    Ze_DOMElement m_definition;
    Ze_MenuHandler m_handler;
    Ze_Menu m_bar;
};

}  // namespace ze_formrun
