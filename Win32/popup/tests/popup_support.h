// The popup tests' fixture: popups of the container's Dialog and Open fed
// with form bytes by URL instead of a download, each recording its
// window's end, over the headless form host.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "container_support.h"
#include "osl/ui/metrics.h"
#include "ze_commparam.h"
#include "ze_platformdialog.h"
#include "ze_platformdialogfactory.h"

inline std::string PopupForm(const std::string& script, int width, int height, const std::string& events = "") {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><Window><Variables><Var Id=\"keep\" Value=\"0\"/></Variables>"
           "<Script><![CDATA[" +
           script + "]]></Script><Form Id=\"pop\" Left=\"0\" Top=\"0\" Width=\"" + std::to_string(width) +
           "\" Height=\"" + std::to_string(height) + "\" " + events + "/></Window>";
}

// What the popups of a test are fed from and leave behind.
struct PopupFeed {
    // Form bytes by URL; a URL without bytes cannot start.
    std::map<std::string, std::string> forms;
    // "destroy URL" as each popup's window goes.
    std::vector<std::string> trail;
    // The outer size of the last popup once its form was built.
    osl::SIZE arrived{};
    // Runs once a popup's window is set up, before a modal run's loop.
    std::function<void(Ze_PlatformDialog&)> afterInit;
    // Form requests made so far.
    int requests = 0;
};

class HandedPopup : public Ze_PlatformDialog {
public:
    HandedPopup(Ze_Win32Container& opener, const Ze_PopupRequest& request, PopupFeed& feed)
        : Ze_PlatformDialog(opener, request), m_feed(feed) {}

protected:
    osl::BOOL OnInitDialog() override {
        const osl::BOOL started = Ze_PlatformDialog::OnInitDialog();
        if (m_feed.afterInit)
            m_feed.afterInit(*this);
        return started;
    }
    Ze_Result RequestForm(const Ze_WString& url) override {
        ++m_feed.requests;
        const auto found = m_feed.forms.find(Utf8(url));
        if (found == m_feed.forms.end())
            return Ze_Result(-1);
        m_reply.scheme = u"file";
        m_reply.url = url;
        m_reply.reply = Ze_Buffer(reinterpret_cast<const unsigned char*>(found->second.data()),
                                  static_cast<long>(found->second.size()));
        SetStream(&m_reply);
        osl::RECT rect{};
        GetWindowRect(&rect);
        m_feed.arrived = osl::SIZE{rect.right - rect.left, rect.bottom - rect.top};
        return {};
    }
    osl::LRESULT WindowProc(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override {
        if (message == osl::WM_DESTROY)
            m_feed.trail.push_back("destroy " + Utf8(Container().GetFormURL()));
        return Ze_PlatformDialog::WindowProc(message, wParam, lParam);
    }

private:
    PopupFeed& m_feed;
    Ze_CommParam m_reply;
};

class HandedPopupFactory : public Ze_PlatformDialogFactory {
public:
    PopupFeed feed;
    HandedPopup* last = nullptr;

protected:
    std::unique_ptr<Ze_PlatformDialog> MakePopup(Ze_Win32Container& opener, const Ze_PopupRequest& request) override {
        auto popup = std::make_unique<HandedPopup>(opener, request, feed);
        last = popup.get();
        return popup;
    }
};

class PopupTest : public Win32ContainerTest {
protected:
    void SetUp() override {
        shell.popupFactory = &factory;
        ASSERT_EQ(Load("", "Id=\"main\" Left=\"0\" Top=\"0\" Width=\"320\" Height=\"240\"").GetLastCode(), 0);
    }
    void TearDown() override { container.GetPopupList().CloseAll(); }

    static osl::SIZE Frame(bool title) {
        return osl::SIZE{
            2 * osl::GetSystemMetrics(osl::SM_CXDLGFRAME),
            2 * osl::GetSystemMetrics(osl::SM_CYDLGFRAME) + (title ? osl::GetSystemMetrics(osl::SM_CYCAPTION) : 0)};
    }
    static osl::SIZE OuterSize(osl::HWND window) {
        osl::RECT rect{};
        (void)osl::GetWindowRect(window, &rect);
        return osl::SIZE{rect.right - rect.left, rect.bottom - rect.top};
    }
    // The newest popup opened from opener.
    static Ze_PopupWindow* Newest(Ze_Win32Container& opener) {
        return opener.GetPopupList().GetItem(opener.GetPopupList().Count() - 1);
    }

    HandedPopupFactory factory;
};
