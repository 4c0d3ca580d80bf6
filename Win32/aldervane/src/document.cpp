// The framework document over the document logic: commands and updates of
// the application menu go to the logic first, the end of the document ends
// the main form.
#include "document.h"

#include "aldervane_program.h"
#include "osl/appfw/frame_wnd.h"
#include "osl/appfw/view.h"
#include "ze_menuhandler.h"
#include "ze_win32container.h"

// Passes the framework's document events on to m_main, which gets the program's shell and this
// object as its host. Commands and menu updates reach CDocument only when there is no application
// menu yet or m_main does not take them.
CDoc::CDoc(Ze_AldervaneProgram& program) : m_program(program), m_main(program.Shell(), *this) {}

CDoc::~CDoc() {
    // Covers a document destroyed without OnCloseDocument; after a normal close this is a second
    // call, so CloseDocument must bear repeating.
    m_main.CloseDocument();
}

void CDoc::OnCloseDocument() {
    m_main.CloseDocument();
    CDocument::OnCloseDocument();
}

osl::BOOL CDoc::OnCmdMsg(osl::UINT id, int code) {
    const Ze_MenuHandler* menu = m_program.ApplicationMenu();
    if (menu != nullptr && m_main.OnCmdMsg(id, code, *menu, nullptr))
        return osl::TRUE;
    return CDocument::OnCmdMsg(id, code);
}

osl::BOOL CDoc::OnUpdateCmdUI(osl::CCmdUI& state) {
    const Ze_MenuHandler* menu = m_program.ApplicationMenu();
    int enabled = state.m_enabled ? 1 : 0;
    // Here the code is -1 and a flag is passed for the answer; it starts from the item's present
    // state, which therefore stands if m_main leaves it unchanged.
    if (menu != nullptr && m_main.OnCmdMsg(state.m_nID, -1, *menu, &enabled)) {
        state.Enable(enabled != 0 ? osl::TRUE : osl::FALSE);
        return osl::TRUE;
    }
    return CDocument::OnUpdateCmdUI(state);
}

osl::HWND CDoc::FrameWindow() {
    return m_program.Shell().mainWindow;
}

void CDoc::ClosePopups(Ze_Win32Container& container) {
    container.GetPopupList().CloseAll();
}

void CDoc::InitialUpdate() {
    osl::CView* view = GetFirstView();
    auto* frame = view != nullptr ? dynamic_cast<osl::CFrameWnd*>(view->GetParent()) : nullptr;
    if (frame != nullptr)
        frame->InitialUpdateFrame(this, osl::TRUE);
}
