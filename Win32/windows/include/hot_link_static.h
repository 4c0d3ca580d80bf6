// CHotLinkStatic: a static text drawn as an underlined blue link; a tap on
// the text opens its target through the shell opener.
#pragma once

#include <memory>

#include "osl/appfw/wnd.h"
#include "ze_shell_opener.h"
#include "ze_string.h"

namespace ze_windows_detail {
class OwnedGdiObject;
}

class CHotLinkStatic : public osl::CWnd {
public:
    // `opener` may be null (then a tap opens nothing); it must outlive the control.
    explicit CHotLinkStatic(Ze_ShellOpener* opener = nullptr);
    ~CHotLinkStatic() override;

    // Attaches to a static item: adds the notify style, takes the window's
    // text, then takes the window's messages.
    osl::BOOL SubclassWindow(osl::HWND hwnd);
    void SetURL(const Ze_WString& url) { m_url = url; }
    void SetText(const Ze_WString& text);

    const Ze_WString& GetText() const noexcept { return m_text; }
    const Ze_WString& GetURL() const noexcept { return m_url; }

protected:
    osl::LRESULT WindowProc(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;

private:
    void OnPaint();
    void OnTap(int x, int y);

    Ze_ShellOpener* m_opener;
    Ze_WString m_text;
    Ze_WString m_url;
    std::unique_ptr<ze_windows_detail::OwnedGdiObject> m_linkFont;
    osl::SIZE m_textExtent{};
    bool m_fontMade = false;
    bool m_extentValid = false;
};
