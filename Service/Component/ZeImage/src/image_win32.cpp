// The image window: creation with the border of the component, decoding a
// downloaded picture, the viewer operations and the message map of a windowed
// image.
#include "image_win32.h"

#include <cstdint>

#include "control_events.h"
#include "image.h"
#include "image_viewer.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/input.h"
#include "osl/ui/messages.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"
#include "ze_component_codes.h"
#include "ze_context.h"

// Carries the native side of an image. Create makes the child window and subclasses it; from then
// on OnMessage turns input into events of the owner and paints through the same Draw that a form
// uses. Without a window, Move and Invalidate do nothing, while decoding, drawing and the viewer
// calls still work. The viewer position is shared by all images, the decoded picture belongs to
// this object.
const char16_t* const kZeImageWindowClass = u"ZeImageWindow";

namespace {
enum BorderCode : int { kFlat = 1, kRaised = 2, kSunken = 3 };
constexpr osl::DWORD kImageStyle = osl::WS_CHILD | osl::WS_CLIPSIBLINGS | osl::WS_TABSTOP;

bool RegisterImageClass() {
    // Registering the same class name twice fails, so a class that already exists counts as
    // success.
    osl::WNDCLASS existing;
    if (osl::GetClassInfo(nullptr, kZeImageWindowClass, &existing))
        return true;
    osl::WNDCLASS wc;
    // The class itself has only default behaviour; the image's own handling arrives with Subclass
    // in Create.
    wc.lpfnWndProc = &osl::DefWindowProc;
    wc.lpszClassName = kZeImageWindowClass;
    return osl::RegisterClass(&wc) != 0;
}

// Mouse coordinates are signed 16-bit halves and can be negative: 0xFFFB has to be read as -5, not
// 65531.
int SignedLow(osl::LPARAM value) {
    return static_cast<std::int16_t>(value & 0xFFFF);
}
int SignedHigh(osl::LPARAM value) {
    return static_cast<std::int16_t>((value >> 16) & 0xFFFF);
}
}  // namespace

Ze_ImageWin32::~Ze_ImageWin32() {
    const osl::HWND window = m_window;
    // Unsubclassing comes first so that the messages sent by DestroyWindow no longer reach an
    // object that is being destroyed. The IsWindow test covers a window that has already gone, for
    // instance along with its parent.
    Unsubclass();
    if (window != nullptr && osl::IsWindow(window))
        osl::DestroyWindow(window);
}

osl::HWND Ze_ImageWin32::Create(const osl::RECT& rect, osl::HWND parent, int controlId) {
    if (m_owner->IsStatic() || parent == nullptr || !RegisterImageClass())
        return nullptr;
    osl::DWORD style = kImageStyle;
    if (m_owner->GetVisible() != 0)
        style |= osl::WS_VISIBLE;
    if (m_owner->GetEnable() == 0)
        style |= osl::WS_DISABLED;
    osl::DWORD exStyle = 0;
    // Flat is an ordinary style, the other two are extended styles; any other border code gives a
    // window without a border.
    switch (m_owner->GetBorder()) {
    case kFlat: style |= osl::WS_BORDER; break;
    case kRaised: exStyle = osl::WS_EX_DLGMODALFRAME; break;
    case kSunken: exStyle = osl::WS_EX_CLIENTEDGE; break;
    default: break;
    }
    const osl::HWND window =
        osl::CreateWindowEx(exStyle, kZeImageWindowClass, u"Image", style, rect.left, rect.top, rect.right - rect.left,
                            rect.bottom - rect.top, parent,
                            reinterpret_cast<osl::HMENU>(static_cast<std::intptr_t>(controlId)), nullptr, nullptr);
    if (window == nullptr)
        return nullptr;
    Subclass(window);
    if (!m_owner->GetCursor().IsEmpty())
        SetCursor(m_owner->GetCursor());
    return window;
}

void Ze_ImageWin32::Move(const osl::RECT& rect) {
    if (m_window != nullptr)
        osl::MoveWindow(m_window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, 1);
}

void Ze_ImageWin32::LoadBytes(const unsigned char* bytes, long length) {
    m_decoder.LoadBytes(bytes, length, m_window);
}

void Ze_ImageWin32::ResetViewer() {
    Ze_ImageViewer& viewer = ZeImageViewer();
    viewer.x = 0;
    viewer.y = 0;
}

void Ze_ImageWin32::Invalidate(int erase) {
    if (m_window != nullptr)
        osl::InvalidateRect(m_window, nullptr, erase);
}

void Ze_ImageWin32::MoveViewer(int x, int y) {
    Ze_ImageViewer& viewer = ZeImageViewer();
    // Stored negated, because the clamp works with the picture's origin and negates its answer:
    // moving to 30, 10 stores -30, -10, and GetPosition gives 30, 10 again if nothing had to be
    // clamped.
    viewer.x = -x;
    viewer.y = -y;
    viewer.moved = true;
    m_owner->Repaint(1);
}

Ze_Variant Ze_ImageWin32::GetPosition() {
    // The clamped position is written back to the shared viewer, so this read also affects what
    // later calls start from.
    const osl::POINT at =
        ZeClampImageViewer(ZeImageViewer(), m_owner->GetRect(), m_decoder.Width(), m_decoder.Height());
    Ze_VariantList pair;
    pair.Add(Ze_Variant(static_cast<int>(at.x)));
    pair.Add(Ze_Variant(static_cast<int>(at.y)));
    return Ze_Variant(pair);
}

Ze_Variant Ze_ImageWin32::GetImageSize() {
    Ze_VariantList pair;
    pair.Add(Ze_Variant(m_decoder.Width()));
    pair.Add(Ze_Variant(m_decoder.Height()));
    return Ze_Variant(pair);
}

int Ze_ImageWin32::SetImageSizeToPercent(int) {
    if (m_owner->GetStretch() != 0)
        return -1;
    m_owner->Repaint(1);
    return 0;
}

void Ze_ImageWin32::Report(Ze_Result result) {
    ZeControlReport(*m_owner, result);
}

osl::LRESULT Ze_ImageWin32::OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    // Read once, before the system or an event handler runs. While the component is initialising,
    // the focus and left button cases below still do their system handling but raise no events.
    const bool live = m_owner->IsInit() == 0;
    switch (message) {
    case osl::WM_PAINT: OnPaint(); return 0;
    case osl::WM_SETFOCUS: {
        // The system handles the message first, so the focus change is complete when the events
        // run; its answer is kept and returned unchanged.
        const osl::LRESULT answer = CallSystem(message, wParam, lParam);
        if (live && m_owner->GetContext() != nullptr)
            Report(ZeControlFocusEntered(*m_owner, m_window));
        return answer;
    }
    case osl::WM_KILLFOCUS: {
        const osl::LRESULT answer = CallSystem(message, wParam, lParam);
        if (live && m_owner->GetContext() != nullptr) {
            Report(m_owner->FireEvent(ZE_EVENT_ONKILLFOCUS, nullptr, nullptr));
            // For WM_KILLFOCUS, wParam holds the window that receives the focus, which may be
            // null.
            ZeControlFocusLeft(*m_owner, reinterpret_cast<osl::HWND>(wParam));
        }
        return answer;
    }
    case osl::WM_LBUTTONDOWN:
    case osl::WM_LBUTTONUP: {
        const osl::LRESULT answer = CallSystem(message, wParam, lParam);
        if (live)
            OnLeftButton(message == osl::WM_LBUTTONDOWN, lParam);
        return answer;
    }
    case osl::WM_KEYDOWN: return OnKeyDownMessage(*m_owner, live, message, wParam, lParam);
    case osl::WM_MOUSEMOVE:
    case osl::WM_RBUTTONDOWN: return OnPointerMessage(*m_owner, live, message, wParam, lParam);
    default: return CallDefault(message, wParam, lParam);
    }
}

void Ze_ImageWin32::OnLeftButton(bool down, osl::LPARAM lParam) {
    const int x = SignedLow(lParam);
    const int y = SignedHigh(lParam);
    Ze_VariantList point;
    point.Add(Ze_Variant(x));
    point.Add(Ze_Variant(y));
    // The mouse down and up events take the button as text ahead of the coordinates; the click
    // event takes the coordinates alone.
    Ze_VariantList buttonPoint;
    buttonPoint.Add(Ze_Variant(u"0"));
    buttonPoint.Add(Ze_Variant(x));
    buttonPoint.Add(Ze_Variant(y));
    if (!down) {
        Report(m_owner->FireEvent(ZE_EVENT_ONMOUSEUP, &buttonPoint, nullptr));
        osl::ReleaseCapture();
        return;
    }
    // SetFocus delivers WM_SETFOCUS before it returns, so the focus events come ahead of the
    // click. The click is raised on the press, before the mouse down event, and not on the
    // release.
    osl::SetFocus(m_window);
    Report(m_owner->FireEvent(ZE_EVENT_ONCLICK, &point, nullptr));
    Report(m_owner->FireEvent(ZE_EVENT_ONMOUSEDOWN, &buttonPoint, nullptr));
}

void Ze_ImageWin32::OnPaint() {
    osl::PAINTSTRUCT paint;
    const osl::HDC dc = osl::BeginPaint(m_window, &paint);
    if (dc == nullptr)
        return;
    osl::RECT client{};
    osl::GetClientRect(m_window, &client);
    const int back = m_owner->GetEnable() != 0 ? m_owner->GetRealBKColor() : m_owner->GetRealDisableBKColor();
    const osl::COLORREF oldBack = osl::SetBkColor(dc, static_cast<osl::COLORREF>(back));
    // An empty text with ETO_OPAQUE fills the rectangle with the background colour, so no brush
    // has to be made or deleted.
    osl::ExtTextOut(dc, 0, 0, osl::ETO_OPAQUE, &client, u"", 0, nullptr);
    osl::SetBkColor(dc, oldBack);
    Draw(dc, 0, 0);
    // Has to match the successful BeginPaint above, so no path between the two may return early.
    osl::EndPaint(m_window, &paint);
}
