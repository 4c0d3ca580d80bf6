// The container's popup services: Dialog (modal, answers the popup's close
// value) and Open (modeless). Both read the option text and the sizes here
// and leave the window to the factory the program set in the shell.
#include <string>

#include "osl/ui/metrics.h"
#include "osl/ui/window.h"
#include "ze_context_codes.h"
#include "ze_popupfactory.h"
#include "ze_win32container.h"

namespace {

// The frame around a popup's form: two dialog frames, and the caption when
// the popup has a title.
osl::SIZE PopupFrame(int title) {
    const int width = 2 * osl::GetSystemMetrics(osl::SM_CXDLGFRAME);
    int height = 2 * osl::GetSystemMetrics(osl::SM_CYDLGFRAME);
    if (title == 1)
        height += osl::GetSystemMetrics(osl::SM_CYCAPTION);
    return osl::SIZE{width, height};
}

// The whole text of a window.
std::u16string TextOf(osl::HWND window) {
    std::u16string text(static_cast<std::size_t>(osl::GetWindowTextLength(window)) + 1, u'\0');
    text.resize(static_cast<std::size_t>(osl::GetWindowText(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

Ze_PopupRequest Ze_Win32Container::MakePopupRequest(const Ze_WString& url, const Ze_WString& argument, int width,
                                                    int height, const Ze_WString& options, int left, int top,
                                                    bool modal) {
    Ze_PopupRequest request;
    request.url = url;
    request.argument = argument;
    request.options = Ze_ReadPopupOptions(options, !modal);
    // Dialog keeps the template size for 1 or less, Open only for 0 or less.
    const int smallest = modal ? 2 : 1;
    const osl::SIZE frame = PopupFrame(request.options.title);
    if (width >= smallest)
        request.outerWidth = width + frame.cx;
    if (height >= smallest)
        request.outerHeight = height + frame.cy;
    request.left = left;
    request.top = top;
    request.parent = osl::IsWindow(m_window) != 0 ? m_window : MainWindow();
    return request;
}

void Ze_Win32Container::Dialog(const Ze_WString& url, const Ze_WString& argument, int width, int height,
                               Ze_WString options, int left, int top, Ze_Variant& ret) {
    if (m_shell.popupFactory == nullptr)
        return;
    // A form starts inside the hand-off of its own reply, behind which the
    // load of the dialog's form would wait: a modal loop started from its
    // OnInit would never end. The dialog is refused with a report.
    if (GetState() == ZE_CONTEXT_INITIALISING) {
        Ze_WString why(u"Dialog cannot open from OnInit, only once the form has loaded (OnLoadCompleted): ");
        why += url;
        Ze_Result refused;
        refused.AddMsg(ze_ErrEventFunction, why);
        FireOnError(u"Dialog", refused);
        return;
    }
    const Ze_PopupRequest request = MakePopupRequest(url, argument, width, height, options, left, top, true);
    // The popup's form sets its title where the opener's was shown; the
    // opener's comes back when the popup is gone.
    osl::HWND titled = osl::IsWindow(m_window) != 0 &&
                               (osl::GetWindowLong(m_window, osl::GWL_STYLE) & osl::WS_CAPTION) == osl::WS_CAPTION
                           ? m_window
                           : MainWindow();
    const std::u16string savedTitle = titled != nullptr ? TextOf(titled) : std::u16string();
    const StackFrame frame(*this);
    m_shell.popupFactory->RunDialog(*this, request, ret);
    if (titled != nullptr && osl::IsWindow(titled) != 0)
        (void)osl::SetWindowText(titled, Ze_WString(savedTitle.c_str()));
}

Ze_Result Ze_Win32Container::Open(const Ze_WString& url, const Ze_WString& argument, int width, int height,
                                  Ze_WString options, int left, int top) {
    if (m_shell.popupFactory == nullptr)
        return Ze_Result(-1);
    const Ze_PopupRequest request = MakePopupRequest(url, argument, width, height, options, left, top, false);
    return m_shell.popupFactory->OpenPopup(*this, request) ? Ze_Result() : Ze_Result(-1);
}
