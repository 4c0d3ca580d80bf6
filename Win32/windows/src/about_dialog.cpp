// CAboutDialog: fills its text, version and image from the application's
// settings at opening, fitted to the screen with its text wrapped, paints
// the image over the menu colour, and gives the image back (or deletes it)
// once when it closes.
#include "about_dialog.h"

#include <algorithm>

#include "dialog_fit_internal.h"
#include "osl/controls/controls.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/paint.h"
#include "ze_about_text.h"
#include "ze_helper_block.h"

using namespace osl;

namespace {

// Fills the dialog at opening in a fixed order: the window is narrowed, the settings are turned
// into an image, a version and wrapped lines, and then the text box grows to hold those lines. The
// order matters because wrapping measures the box's current width and growing needs the finished
// lines. The background and image are painted here, while the lines are handed to the text
// control. The image handle is held from opening until the window is destroyed or the object goes,
// whichever comes first.
constexpr char16_t kMakerName[] = u"Fernbrook Software";
constexpr char16_t kMakerAddress[] = u"https://www.fernbrook.example/";
constexpr char16_t kDefaultText[] =
    u"Aldervane\nA client for data-centred business applications.\n\nVisit us|https://www.fernbrook.example/";

}  // namespace

DialogTemplate CAboutDialog::DefaultTemplate() {
    DialogTemplate t;
    t.id = kTemplateId;
    t.caption = u"About Aldervane";
    t.style = DS_MODALFRAME | DS_CENTER | WS_SYSMENU;
    t.size = SIZE{155, 90};
    // Each RECT gives edges, not sizes: the text box runs from 50 to 151, so it is 101 wide in a
    // dialog of 155. SS_NOTIFY is needed on the two statics that react to taps, since a plain
    // static lets mouse input pass through to the dialog.
    t.items = {
        {WC_STATIC, kAboutTextId, u"", SS_NOTIFY | WS_VISIBLE, RECT{50, 4, 151, 62}},
        {WC_STATIC, kVersionId, u"ver 3.0", SS_LEFT | WS_VISIBLE, RECT{4, 64, 70, 72}},
        {WC_STATIC, kMakerLinkId, kMakerName, SS_NOTIFY | WS_VISIBLE, RECT{4, 74, 100, 84}},
        {WC_BUTTON, IDOK, u"OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, RECT{108, 70, 151, 84}},
    };
    return t;
}

const char16_t* CAboutDialog::MakerAddress() {
    return kMakerAddress;
}

CAboutDialog::CAboutDialog(CWnd* parent, Ze_ShellOpener* opener, DialogTemplate dialogTemplate)
    : CDialog(std::move(dialogTemplate), parent),
      m_defaultText(kDefaultText),
      m_aboutText(opener),
      m_makerLink(opener) {
    InitCommonControls();
}

CAboutDialog::~CAboutDialog() {
    ReleaseImage();
}

void CAboutDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kVersionId, m_versionText);
    DDX_Control(dx, kAboutTextId, m_aboutText);
    // The exchange can run more than once, so the link is subclassed only while it has no window.
    if (!m_makerLink.GetSafeHwnd()) {
        HWND item = dx->PrepareCtrl(kMakerLinkId);
        if (item && !m_makerLink.SubclassWindow(item))
            dx->Fail();
    }
}

void CAboutDialog::TakeProgramImage() {
    m_image = ZeLoadProgramBitmap(kProgramImageId);
    // Marks the bitmap as the program's own, so that ReleaseImage deletes it instead of handing it
    // back to the application.
    m_fromResource = 1;
}

BOOL CAboutDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_makerLink.SetURL(Ze_WString(kMakerAddress));
    // The text wraps into the width the box keeps on the screen.
    ze_windows_detail::NarrowDialogToScreen(m_hWnd);
    TakeSettings();
    FitToScreen();
    return TRUE;
}

void CAboutDialog::TakeSettings() {
    if (!m_context) {
        TakeProgramImage();
        ShowText(m_defaultText);
        return;
    }
    Ze_AboutSettings settings;
    if (!m_context->GetAboutSettings(&settings))
        return;
    // Must be set before FitToScreen, which reads the mode to decide whether the box grows.
    if (settings.scroll == 1)
        m_aboutText.m_staticMode = 0;
    if (settings.image.IsEmpty()) {
        TakeProgramImage();
    } else {
        // A value of "logo|20" yields the id "logo", x 20 and the default y 35. With an empty id
        // no bitmap is requested, but the position is still taken.
        Ze_AboutImagePlace place = ZeParseAboutImage(static_cast<const char16_t*>(settings.image));
        if (!place.id.empty())
            m_image = m_context->CreateBitmap(Ze_WString(place.id.c_str()));
        m_imageX = place.x;
        m_imageY = place.y;
    }
    Ze_WString version(u"Ver ");
    version += settings.version;
    m_versionText.SetWindowText(static_cast<const char16_t*>(version));
    ShowText(settings.text.IsEmpty() ? m_defaultText : settings.text);
}

// Measures with the box's own font, or the default GUI font if it has none. In a box 120 wide, a
// line with offset 20 is wrapped into 100 pixels. Every piece of a wrapped line repeats its link
// and offset, so each piece of a link can be tapped.
void CAboutDialog::ShowText(const Ze_WString& text) {
    const HWND box = m_aboutText.GetSafeHwnd();
    RECT client{};
    ::osl::GetClientRect(box, &client);
    HDC hdc = GetDC(box);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(::osl::SendMessage(box, WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = SelectObject(hdc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    for (const Ze_AboutLine& line : ZeSplitAboutText(static_cast<const char16_t*>(text))) {
        // A line is drawn from its offset to the box's right edge.
        const int offset = Ze_WString(line.third.c_str()).ToInteger();
        const int width = std::max(0, static_cast<int>(client.right) - offset);
        const auto fitting = [hdc, width](std::u16string_view piece) {
            // If measuring fails, fit stays 0; wrapping still ends, because ZeWrapAboutText takes
            // at least one character per piece.
            int fit = 0;
            SIZE size{};
            GetTextExtentExPointW(hdc, piece.data(), static_cast<int>(piece.size()), width, &fit, nullptr, &size);
            return static_cast<std::size_t>(std::max(fit, 0));
        };
        const std::vector<std::u16string> pieces = ZeWrapAboutText(line.text, fitting);
        // A blank line yields no pieces, so it is added as an empty item to keep its height in the
        // list.
        if (pieces.empty())
            m_aboutText.AddItem(line.text.c_str(), line.link.c_str(), offset);
        for (const std::u16string& piece : pieces)
            m_aboutText.AddItem(piece.c_str(), line.link.c_str(), offset);
    }
    SelectObject(hdc, oldFont);
    ReleaseDC(box, hdc);
}

void CAboutDialog::FitToScreen() {
    const HWND box = m_aboutText.GetSafeHwnd();
    // Scrolling text rises through the box as it is; standing text needs
    // room for every line.
    const bool standing = m_aboutText.m_staticMode != 0;
    // The callback answers -1 for other text controls, which are then measured by their window
    // text, and 0 for scrolling text, which never exceeds the present height and so leaves the box
    // alone.
    ze_windows_detail::GrowTextBoxes(m_hWnd, [this, box, standing](HWND text, LONG) -> LONG {
        if (text != box)
            return -1;
        return standing ? m_aboutText.LinesHeight() : 0;
    });
    CenterWindow();
}

void CAboutDialog::Paint() {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(m_hWnd, &ps);
    RECT client;
    GetClientRect(&client);
    COLORREF menu = GetSysColor(COLOR_MENU);
    HBRUSH brush = CreateSolidBrush(menu);
    FillRect(hdc, &client, brush);
    DeleteObject(brush);
    SetBkColor(hdc, menu);
    SetBkMode(hdc, OPAQUE);
    if (m_image)
        ZeDrawTransparentBitmap(hdc, m_image, m_imageX, m_imageY, kImageTransparent, 0, 0, 0, 0);
    EndPaint(m_hWnd, &ps);
}

LRESULT CAboutDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        Paint();
        return 0;
    }
    // Paint fills the whole client area itself, so erasing first would only add flicker.
    if (message == WM_ERASEBKGND)
        return TRUE;
    return CDialog::WindowProc(message, wParam, lParam);
}

void CAboutDialog::OnDestroy() {
    ReleaseImage();
    CDialog::OnDestroy();
}

void CAboutDialog::ReleaseImage() {
    HBITMAP image = m_image;
    // Cleared before the release, so that the second call, from the destructor after OnDestroy,
    // finds nothing to free.
    m_image = nullptr;
    if (!image)
        return;
    Ze_AboutSettings settings;
    // The settings are fetched again only for the call's result; their contents are not used here.
    bool fromApplication = m_context && !m_fromResource && m_context->GetAboutSettings(&settings);
    if (fromApplication)
        m_context->DestroyBitmap(image);
    else
        DeleteObject(image);
}
