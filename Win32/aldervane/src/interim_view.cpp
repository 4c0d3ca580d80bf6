// The interim view: opening the initial URL, the form's arrival, painting
// and the timer ticks and container messages the form needs.
#include "interim_view.h"

#include "aldervane_program.h"
#include "document.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/messages.h"
#include "osl/ui/paint.h"
#include "ze_commparam.h"
#include "ze_component.h"
#include "ze_platformglobal.h"
#include "ze_win32container.h"
#include "ze_win32messages.h"

// Opens the application's initial URL through the main container and shows the form that comes
// back. OnInitialUpdate passes this view to Go as the requester, SetStream receives the answer,
// gives it to the container and repaints, and OnDraw paints the colour and then the components.
// The container is looked up through the document at each use, so every path copes with there
// being none.
CInterimView::CInterimView(Ze_AldervaneProgram& program) : m_program(program) {
    SetRequestName(u"orvaForm");
}

CInterimView::~CInterimView() = default;

Ze_Win32Container* CInterimView::Container() const {
    auto* doc = dynamic_cast<CDoc*>(GetDocument());
    return doc != nullptr ? doc->Main().GetContainer() : nullptr;
}

void CInterimView::OnInitialUpdate() {
    m_started = 0;
    CView::OnInitialUpdate();
    Ze_PlatformGlobal* application = m_program.Application();
    Ze_Win32Container* container = Container();
    if (GetDocument() != nullptr)
        GetDocument()->SetTitle(application != nullptr && !application->GetTitle().IsEmpty()
                                    ? std::u16string(static_cast<const char16_t*>(application->GetTitle()))
                                    : std::u16string(u"Loading"));
    // Until the definition is ready only the title is set and m_started stays 0; a later initial
    // update starts again from the top.
    if (m_program.DefinitionReady() != 1 || container == nullptr || application == nullptr ||
        application->GetInitURL().IsEmpty())
        return;
    Initialize(container);
    container->Init(application, Ze_WString());
    container->Clear();
    Ze_Result result = container->Go(this, application->GetInitURL(), 0);
    if (result.GetLastCode() != 0)
        container->FireOnError(u"Aldervane", result);
    // Set even when Go failed, as that error has already gone to FireOnError: the mark means that
    // opening was attempted.
    m_started = 1;
}

void CInterimView::SetStream(Ze_CommParam* request) {
    // Comes before the checks so that the splash also goes when the request is null or has failed.
    m_program.HideStartSplash();
    Ze_Win32Container* container = Container();
    if (request == nullptr || container == nullptr)
        return;
    if (request->result.GetLastCode() != 0) {
        container->FireOnError(u"Aldervane", request->result);
        // The close is posted, not sent, so this callback returns before the main window handles
        // it.
        if (request->result.GetLastCode() == ze_ErrStopToUser)
            (void)osl::PostMessage(m_program.Shell().mainWindow, ZE_WM_PLATFORM_CLOSE, 1, 0);
        return;
    }
    container->SetStream(request);
    (void)osl::InvalidateRect(m_hWnd, nullptr, 1);
    (void)osl::UpdateWindow(m_hWnd);
}

// The form's background colour under its windowless components.
void CInterimView::OnDraw(osl::HDC hdc) {
    Ze_Win32Container* container = Container();
    if (container == nullptr || hdc == nullptr || container->GetForm() == nullptr)
        return;
    Ze_Variant colour;
    // When the colour cannot be read the background is left unpainted, but the components are
    // still drawn.
    if (container->GetForm()->GetProperty(nullptr, u"BKColor", nullptr, colour).GetLastCode() == 0) {
        osl::RECT client{};
        GetClientRect(&client);
        const osl::HBRUSH brush = osl::CreateSolidBrush(static_cast<osl::COLORREF>(colour.ToInteger()));
        (void)osl::FillRect(hdc, &client, brush);
        (void)osl::DeleteObject(brush);
    }
    container->DrawComponents(hdc, 0, 0);
}

osl::LRESULT CInterimView::WindowProc(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    osl::LRESULT answer = 0;
    // Container messages come first: one that is handled returns its own answer and reaches
    // neither the timer branch nor CView.
    if (Ze_HandleContainerMessage(message, wParam, lParam, answer))
        return answer;
    if (message == osl::WM_TIMER) {
        // The timer's id tells the container which tick this is; without a container the tick is
        // dropped and still counts as handled.
        if (Ze_Win32Container* container = Container(); container != nullptr)
            container->OnTimerTick(static_cast<int>(wParam));
        return 0;
    }
    return CView::WindowProc(message, wParam, lParam);
}
