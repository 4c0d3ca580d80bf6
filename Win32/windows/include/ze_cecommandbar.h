// ZeCeCommandBar: the frame's command bar, which turns each popup of a menu
// into a drop-down button named after the popup (its '&' marks removed).
// The frame it sits in is reached through a small interface so the bar
// does not depend on the frame class.
#pragma once

#include <cstdint>

#include "osl/appfw/wnd.h"
#include "osl/ui/menu.h"

// What the bar asks of its frame.
class Ze_CommandBarFrame {
public:
    virtual ~Ze_CommandBarFrame() = default;
    // The menu associated with the frame, null when none.
    virtual osl::HMENU GetAssociatedMenu() const = 0;
    virtual void AssociateMenu(osl::HMENU menu) = 0;
    // Recalculates the frame's layout at the next idle time.
    virtual void DelayRecalcLayout() = 0;
};

class ZeCeCommandBar : public osl::CWnd {
public:
    static constexpr const char* kRuntimeClassName = "ZeCeCommandBar";
    static constexpr std::uint16_t kFirstCommandId = 0xF000;
    static constexpr osl::UINT kAppendPosition = 0xFFFF;

    ZeCeCommandBar() = default;
    ~ZeCeCommandBar() override;

    // Creates the bar window along the top of `parent` with the window and
    // bar styles (CBRS_*) and the id.
    osl::BOOL Create(osl::HWND parent, osl::DWORD style, osl::UINT id);
    // The close button (no flags are known).
    osl::BOOL AddAdornments(osl::DWORD flags = 0);
    // Adds bar styles to the window's style.
    void SetBarStyle(osl::DWORD style);
    osl::DWORD GetBarStyle() const;

    // The frame whose menu the bar shows; may be null.
    void SetFrame(Ze_CommandBarFrame* frame) noexcept { m_frame = frame; }

    // Inserts a drop-down button for every popup of `menu` at `position`
    // (0xFFFF: the end); returns 1.
    int InsertMenuBar(osl::HMENU menu, osl::UINT position = kAppendPosition);
    // The menu key, or Alt with a character, opens the menu it names (the
    // first for 0) and tracks it from the keyboard; false when none answers.
    bool OpenMenuFromKeyboard(char16_t mnemonic);

    std::uint16_t NextCommandId() const noexcept { return m_nextCommandId; }
    int ButtonCount() const noexcept { return m_buttonCount; }

private:
    std::uint16_t m_nextCommandId = kFirstCommandId;
    int m_buttonCount = 0;
    Ze_CommandBarFrame* m_frame = nullptr;
};
