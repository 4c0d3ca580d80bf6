// CAboutDialog: the modal About box. It shows the application's about text
// (lines of plain text and links), its image and its version, or the
// program's own text and image when there is no application. What it needs
// of the main container comes through Ze_AboutHost.
#pragma once

#include "hot_link_static.h"
#include "osl/appfw/dialog.h"
#include "scroll_hot_static.h"
#include "ze_string.h"

// The application's settings the About box shows.
struct Ze_AboutSettings {
    int scroll = 0;      // AboutScroll
    Ze_WString text;     // AboutString
    Ze_WString image;    // AboutImage: "id", "id|x" or "id|x|y"
    Ze_WString version;  // Version
};

// The main container as the About box sees it.
class Ze_AboutHost {
public:
    virtual ~Ze_AboutHost() = default;
    // False when the container has no application.
    virtual bool GetAboutSettings(Ze_AboutSettings* settings) const = 0;
    // An image of the application's image lists, null when there is none.
    virtual osl::HBITMAP CreateBitmap(const Ze_WString& id) = 0;
    virtual void DestroyBitmap(osl::HBITMAP bitmap) = 0;
};

class CAboutDialog : public osl::CDialog {
public:
    static constexpr osl::UINT kTemplateId = 100;
    static constexpr int kAboutTextId = 1011;
    static constexpr int kVersionId = 1013;
    static constexpr int kMakerLinkId = 1008;
    static constexpr int kProgramImageId = 139;
    static constexpr osl::COLORREF kImageTransparent = osl::RGB(0, 128, 128);

    static osl::DialogTemplate DefaultTemplate();
    static const char16_t* MakerAddress();

    // `opener` opens the links; both may be null.
    explicit CAboutDialog(osl::CWnd* parent = nullptr, Ze_ShellOpener* opener = nullptr,
                          osl::DialogTemplate dialogTemplate = DefaultTemplate());
    ~CAboutDialog() override;

    int m_fromResource = 0;
    Ze_WString m_defaultText;
    osl::CWnd m_versionText;
    CScrollHotStatic m_aboutText;
    CHotLinkStatic m_makerLink;
    osl::HBITMAP m_image = nullptr;
    Ze_AboutHost* m_context = nullptr;  // set by the caller; may be null
    int m_imageX = 15;
    int m_imageY = 35;

protected:
    osl::BOOL OnInitDialog() override;
    void DoDataExchange(osl::CDataExchange* dx) override;
    osl::LRESULT WindowProc(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;
    void OnDestroy() override;

private:
    void TakeProgramImage();
    // The image, version and text the settings give.
    void TakeSettings();
    // The text's lines, each wrapped into the text box's width, so that
    // no line runs past it.
    void ShowText(const Ze_WString& text);
    // The dialog fitted to the screen: no wider than it, the text box
    // tall enough for its lines with the controls below it moved down,
    // and centred.
    void FitToScreen();
    void Paint();
    // Gives the image back to where it came from, once.
    void ReleaseImage();
};

// The program's own bitmaps by resource id; null for an unknown id.
osl::HBITMAP ZeLoadProgramBitmap(int id);
