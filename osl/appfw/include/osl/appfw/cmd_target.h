// Command targets: objects that take menu and accelerator commands and
// answer whether a command is enabled. Handlers are kept in a small table
// that derived classes fill in their constructors; OnCmdMsg stays virtual
// for targets that route commands on (frames) or decide by code.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "osl/types.h"

namespace osl {

// The state a command's menu item should show, gathered from the targets.
class CCmdUI {
public:
    explicit CCmdUI(UINT id) : m_nID(id) {}

    void Enable(BOOL enable = TRUE) {
        m_enabled = enable != FALSE;
        m_enableChanged = true;
    }
    void SetCheck(int check = 1) {
        m_checked = check;
        m_checkChanged = true;
    }

    UINT m_nID;
    bool m_enabled = true;
    bool m_enableChanged = false;
    int m_checked = 0;
    bool m_checkChanged = false;
};

class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // A command (code 0 from a menu, 1 from an accelerator, or a control's
    // notification code); TRUE when a handler took it.
    virtual BOOL OnCmdMsg(UINT id, int code);
    // Fills in the command's state; TRUE when this target knows the command.
    // A command with a handler but no update handler is enabled.
    virtual BOOL OnUpdateCmdUI(CCmdUI& state);

protected:
    void AddCommand(UINT id, std::function<void()> handler);
    void AddCommandUpdate(UINT id, std::function<void(CCmdUI&)> update);

private:
    struct Entry {
        UINT id;
        std::function<void()> handler;
        std::function<void(CCmdUI&)> update;
    };
    Entry& EntryFor(UINT id);
    const Entry* Find(UINT id) const;

    std::vector<Entry> m_commands;
};

}  // namespace osl
