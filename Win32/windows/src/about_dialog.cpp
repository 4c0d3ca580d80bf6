// CAboutDialog: fills its text, version and image from the application's
// settings at opening, paints the image over the menu colour, and gives the
// image back (or deletes it) once when it closes.
#include "about_dialog.h"

#include "osl/controls/controls.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/paint.h"
#include "ze_about_text.h"
#include "ze_helper_block.h"

using namespace osl;

namespace {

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
    if (!m_makerLink.GetSafeHwnd()) {
        HWND item = dx->PrepareCtrl(kMakerLinkId);
        if (item && !m_makerLink.SubclassWindow(item))
            dx->Fail();
    }
}

void CAboutDialog::TakeProgramImage() {
    m_image = ZeLoadProgramBitmap(kProgramImageId);
    m_fromResource = 1;
}

BOOL CAboutDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_makerLink.SetURL(Ze_WString(kMakerAddress));
    if (!m_context) {
        TakeProgramImage();
        ShowText(m_defaultText);
        return TRUE;
    }
    Ze_AboutSettings settings;
    if (!m_context->GetAboutSettings(&settings))
        return TRUE;
    if (settings.scroll == 1)
        m_aboutText.m_staticMode = 0;
    if (settings.image.IsEmpty()) {
        TakeProgramImage();
    } else {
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
    return TRUE;
}

void CAboutDialog::ShowText(const Ze_WString& text) {
    for (const Ze_AboutLine& line : ZeSplitAboutText(static_cast<const char16_t*>(text)))
        m_aboutText.AddItem(line.text.c_str(), line.link.c_str(), line.third.c_str());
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
    m_image = nullptr;
    if (!image)
        return;
    Ze_AboutSettings settings;
    bool fromApplication = m_context && !m_fromResource && m_context->GetAboutSettings(&settings);
    if (fromApplication)
        m_context->DestroyBitmap(image);
    else
        DeleteObject(image);
}
