// The main view's opening of the initial URL and the form's arrival: the
// container is bound to the application and cleared, the URL (perhaps an
// expression's value) is requested with the view as requester, and the
// arrived form sets the scroll range, the background and the main window's
// caption and show state. Every navigation (the first form, a menu's, a
// link's or a script's, Home, one that failed) ends here, and here the
// keyboard is brought to what the view shows.
#include "ze_browseview.h"

#include "osl/appfw/document.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"
#include "ze_commparam.h"
#include "ze_component.h"
#include "ze_formwindow.h"
#include "ze_initialurl.h"
#include "ze_platformglobal.h"
#include "ze_win32container.h"
#include "ze_win32messages.h"

namespace {

constexpr char16_t kErrorSource[] = u"Aldervane";
constexpr char16_t kUntitledCaption[] = u"AldervaneU";
constexpr char16_t kLoadingTitle[] = u"Loading";
constexpr char16_t kFormRequest[] = u"orvaForm";
// The show command of a form larger than the screen: the main window
// covers the screen.
constexpr int kShowMaximized = 11;

// The main form's empty template: a child window without items.
osl::DialogTemplate EmptyFormTemplate() {
    osl::DialogTemplate form;
    form.id = 101;
    form.style = osl::WS_CHILD | osl::WS_CLIPSIBLINGS | osl::WS_CLIPCHILDREN;
    form.size = osl::SIZE{53, 54};
    form.fontName = u"MS Sans Serif";
    form.fontPoints = 9;
    return form;
}

}  // namespace

Ze_BrowseView::Ze_BrowseView(Ze_BrowseViewHost& host)
    : osl::CFormView(EmptyFormTemplate()), m_host(host), m_keys([&host] { host.StopAllRequests(); }) {
    SetRequestName(kFormRequest);
    AddEditCommands();
}

Ze_BrowseView::~Ze_BrowseView() = default;

Ze_Component* Ze_BrowseView::Form() const {
    Ze_Win32Container* container = Container();
    return container != nullptr ? container->GetForm() : nullptr;
}

void Ze_BrowseView::OnInitialUpdate() {
    m_started = 0;
    osl::CFormView::OnInitialUpdate();
    Ze_PlatformGlobal* application = m_host.Application();
    if (osl::CDocument* document = GetDocument(); document != nullptr) {
        const Ze_WString title = application != nullptr ? application->GetTitle() : Ze_WString();
        document->SetTitle(title.IsEmpty() ? std::u16string(kLoadingTitle)
                                           : std::u16string(static_cast<const char16_t*>(title)));
    }
    Ze_Win32Container* container = Container();
    if (m_host.IsDefinitionReady() != 1 || container == nullptr || application == nullptr ||
        application->GetInitURL().IsEmpty())
        return;

    Initialize(static_cast<Ze_Context*>(container));
    container->Init(application, m_host.AppGroupId());
    container->Clear();
    (void)container->ReCalcCompRect();
    const Ze_WString url = Ze_ResolveInitialUrl(application->GetInitURL(), container);
    Ze_Result result = container->Go(this, url, 0);
    m_started = 1;
    if (result.GetLastCode() == 0)
        return;
    // No form comes: the keys go to the empty view meanwhile.
    container->FireOnError(kErrorSource, result);
    TakeKeyboard();
}

void Ze_BrowseView::SetStream(Ze_CommParam* request) {
    if (request == nullptr)
        return;
    m_host.HideStartSplash();
    if (ShowArrival(*request))
        TakeKeyboard();
}

bool Ze_BrowseView::ShowArrival(Ze_CommParam& request) {
    Ze_Win32Container* container = Container();
    const Ze_WString where = request.scheme + u"://" + request.url;
    const int code = request.result.GetLastCode();
    if (code == ze_ErrStopToUser) {
        request.result.AddMsg(ze_ErrStopToUser, where);
        if (container != nullptr)
            container->FireOnError(kErrorSource, request.result);
        (void)osl::PostMessage(m_host.FrameWindow(), ZE_WM_PLATFORM_CLOSE, 1, 0);
        return false;
    }
    if (code != 0) {
        if (container != nullptr)
            container->FireOnError(kErrorSource, request.result);
        return true;
    }
    if (container == nullptr)
        return true;
    SetScrollSizes(osl::SIZE{0, 0});
    container->SetStream(&request);
    // A form that was built has started, also when its result carries a
    // script that did not parse: it is shown.
    if (request.result.GetLastCode() != 0 && container->IsFormMade() != 1)
        return true;
    osl::RECT client{};
    GetClientRect(&client);
    FitScrollRange(client.right, client.bottom);
    PresentForm();
    SetFocusControl(Ze_KeepFormFocus(m_hWnd, container));
    if (m_hWnd != nullptr) {
        (void)osl::InvalidateRect(m_hWnd, nullptr, osl::TRUE);
        (void)osl::UpdateWindow(m_hWnd);
    }
    return true;
}

// Whatever had the keyboard before (a control of the form that went, the
// command bar, nothing at all), keys typed now are meant for the form.
void Ze_BrowseView::TakeKeyboard() {
    const osl::HWND frame = m_host.FrameWindow();
    if (m_hWnd == nullptr || frame == nullptr || osl::GetActiveWindow() != frame)
        return;
    const osl::HWND focus = osl::GetFocus();
    if (focus == m_hWnd)
        PassFocusOn();
    else if (!Ze_IsInsideForm(m_hWnd, focus))
        (void)osl::SetFocus(m_hWnd);  // the view passes it on as it gets it
}

void Ze_BrowseView::FitScrollRange(int clientWidth, int clientHeight) {
    Ze_Win32Container* container = Container();
    if (container == nullptr)
        return;
    (void)container->ReCalcCompRect();
    const int width = container->GetExtentRight();
    const int height = container->GetExtentBottom();
    if (clientWidth < width || clientHeight < height)
        SetScrollSizes(osl::SIZE{width, height});
    else
        SetScrollSizes(osl::SIZE{clientWidth, clientHeight});
}

void Ze_BrowseView::TakeBackground(osl::COLORREF background, osl::COLORREF text) {
    m_background.Take(background, text);
}

void Ze_BrowseView::PresentForm() {
    Ze_Win32Container* container = Container();
    Ze_Component* form = Form();
    const osl::HWND frame = m_host.FrameWindow();
    if (form == nullptr)
        return;
    TakeBackground(static_cast<osl::COLORREF>(form->GetRealBKColor()),
                   static_cast<osl::COLORREF>(form->GetRealColor()));
    const char16_t* title = container->GetTitle();
    const Ze_WString caption = title != nullptr && *title != u'\0' ? Ze_WString(title) : Ze_WString(kUntitledCaption);
    if (frame != nullptr)
        (void)osl::SetWindowText(frame, caption);
    const osl::SIZE screen = m_host.ScreenSize();
    const bool larger = container->Width() > screen.cx || container->Height() > screen.cy;
    const bool real = GetPlatformGlobalMng() != nullptr && GetPlatformGlobalMng()->IsRealMode() != 0;
    if (frame != nullptr)
        (void)osl::ShowWindow(frame, !real && larger ? kShowMaximized : osl::SW_SHOW);
}

void Ze_BrowseView::OnDraw(osl::HDC hdc) {
    if (Ze_Win32Container* container = Container(); container != nullptr) {
        const osl::POINT position = GetScrollPosition();
        container->DrawComponents(hdc, position.x, position.y);
    }
}

int Ze_BrowseView::SetCommBusy(Ze_CommParam* request, int busy) {
    Ze_Win32Container* container = Container();
    return container != nullptr ? container->SetCommBusy(request, busy) : 0;
}
