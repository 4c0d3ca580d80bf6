// Ze_XecureWaitDlg: the small modeless window that asks the user to wait
// while a secured transaction runs, from the plug-in's dialog 1009. The
// object lives with the adapter; each show opens a window and the release
// that ends the wait closes it.
#pragma once

#include <memory>

#include "osl/types.h"
#include "ze_string.h"

class WaitWindow;

class Ze_XecureWaitDlg {
public:
    static constexpr osl::UINT kTemplateId = 1009;

    Ze_XecureWaitDlg();
    ~Ze_XecureWaitDlg();
    Ze_XecureWaitDlg(const Ze_XecureWaitDlg&) = delete;
    Ze_XecureWaitDlg& operator=(const Ze_XecureWaitDlg&) = delete;

    // The first line's text; empty keeps the template's.
    void SetText(const Ze_WString& text) { m_text = text; }
    // Opens the window of resource id, owned by parent; true when a window
    // exists.
    bool Create(osl::UINT resourceId, osl::HWND parent);
    void Close();
    bool IsOpen() const;

private:
    std::unique_ptr<WaitWindow> m_window;
    Ze_WString m_text;
};
