// CMessageBar: the main frame's status bar, one pane across its width that
// shows a message and holds the progress bar while requests run. It is a
// framework window, so the frame lays it out along its bottom while it is
// shown; it starts hidden, so the form keeps the whole view until a busy
// period shows it.
#pragma once

#include "osl/appfw/wnd.h"
#include "ze_status_panes.h"

class CMessageBar : public osl::CWnd, public Ze_StatusPanes {
public:
    // The bar's height in pixels: one line of the dialog font and a border.
    static constexpr int kHeight = 18;

    // Creates the hidden bar along the bottom of `parent` with `id`.
    osl::BOOL Create(osl::HWND parent, osl::UINT id);

    // Ze_StatusPanes: pane 0 is the only one; it is the client area.
    osl::HWND GetSafeHwnd() const override { return m_hWnd; }
    bool GetItemRect(int pane, osl::RECT* rect) const override;
    Ze_WString GetPaneText(int pane) const override;
    void SetPaneText(int pane, const Ze_WString& text, bool update) override;

protected:
    osl::LRESULT WindowProc(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;

private:
    void OnPaint();

    Ze_WString m_text;
};
