// The command table of a command target.
#include "osl/appfw/cmd_target.h"

#include <algorithm>

namespace osl {
namespace {

// Menus send 0, accelerators 1; other codes are control notifications.
bool IsCommandCode(int code) {
    return code == 0 || code == 1;
}

}  // namespace

BOOL CCmdTarget::OnCmdMsg(UINT id, int code) {
    // Control notifications skip the lookup, so a control that shares a command's id does not run
    // the command by, say, losing the focus.
    const Entry* entry = IsCommandCode(code) ? Find(id) : nullptr;
    // An entry made by AddCommandUpdate alone has no handler; FALSE lets the caller offer the
    // command elsewhere.
    if (!entry || !entry->handler)
        return FALSE;
    entry->handler();
    return TRUE;
}

BOOL CCmdTarget::OnUpdateCmdUI(CCmdUI& state) {
    const Entry* entry = Find(state.m_nID);
    if (!entry)
        return FALSE;
    if (entry->update) {
        entry->update(state);
    } else {
        // A command without an update function is enabled because it is known here.
        state.Enable(TRUE);
    }
    return TRUE;
}

void CCmdTarget::AddCommand(UINT id, std::function<void()> handler) {
    EntryFor(id).handler = std::move(handler);
}

void CCmdTarget::AddCommandUpdate(UINT id, std::function<void(CCmdUI&)> update) {
    EntryFor(id).update = std::move(update);
}

// Finds the entry or appends an empty one, so an id has one entry and its handler and update can
// be added in either order.
CCmdTarget::Entry& CCmdTarget::EntryFor(UINT id) {
    auto found = std::find_if(m_commands.begin(), m_commands.end(), [id](const Entry& e) { return e.id == id; });
    if (found != m_commands.end())
        return *found;
    return m_commands.emplace_back(Entry{id, {}, {}});
}

const CCmdTarget::Entry* CCmdTarget::Find(UINT id) const {
    auto found = std::find_if(m_commands.begin(), m_commands.end(), [id](const Entry& e) { return e.id == id; });
    return found == m_commands.end() ? nullptr : &*found;
}

}  // namespace osl
