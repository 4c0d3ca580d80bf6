// Ze_Image: one picture with an optional caption. The picture is an image
// of the application's image list (a name without extension) or a picture
// file (a name with one, usually a URL) that is downloaded through the
// form's loader, taken from the request's cache file and decoded. By
// default the image is windowless and painted by its form; with Static
// false it gets a window of its own.
#pragma once

#include <memory>

#include "image_window.h"
#include "load_receiver_guard.h"
#include "osl/gdi/gdi_defs.h"
#include "ze_componentimpl.h"
#include "ze_expr.h"
#include "ze_scriptloader.h"

class Ze_Image : public Ze_ComponentImpl<Ze_Image>, public Ze_ScriptLoaderExecutor {
public:
    // Image kinds.
    static constexpr int kListImage = -1;
    static constexpr int kFileImage = 0;
    // Vertical caption formats.
    static constexpr int kTop = 0;
    static constexpr int kMiddle = 4;     // DT_VCENTER
    static constexpr int kBottom = 0x28;  // DT_BOTTOM | DT_SINGLELINE
    // The colour a list image leaves out when drawn unstretched.
    static constexpr osl::COLORREF kTransparent = 0x808000;

    Ze_Image();
    ~Ze_Image() override;

    Ze_Result InitComponent() override { return Ze_Component::InitComponent(); }
    Ze_Result OnDefaultProperty() override;
    Ze_Result GetDefaultBorderValue(Ze_WString& border) override;
    Ze_Result OnDraw(osl::HDC hdc, int x, int y) override;
    osl::RECT GetRelateRect() override;
    void MoveWindow(const osl::RECT& newRect, const osl::RECT& oldRect) override;
    using Ze_Component::MoveWindow;
    Ze_Result CreateNativeWindow(int controlId, osl::HWND& window) override;
    Ze_Result DestroyNativeWindow() override;
    Ze_Result SetPropertyById(int id, const Ze_VariantList* args, const Ze_Variant& value) override;
    Ze_Result GetPropertyById(int id, const Ze_VariantList* args, Ze_Variant& out) override;
    Ze_Result CallMethodById(int id, const Ze_VariantList* args, Ze_Variant* ret) override;
    void OnLoadScript(Ze_CommParam* request) override;

    // ---- what the window works from
    int GetImageKind() const noexcept { return m_kind; }
    osl::HBITMAP GetListBitmap() const noexcept { return m_listBitmap; }
    int IsReady() const noexcept { return m_ready; }
    int IsStatic() const noexcept { return m_static != 0; }
    int GetStretch() const noexcept { return m_stretch; }
    int GetLeftMargin() const noexcept { return m_leftMargin; }
    int GetHorizontalFormat() const noexcept { return m_horizontal; }
    int GetVerticalFormat() const noexcept { return m_vertical; }
    const Ze_WString& GetCaption() const noexcept { return m_caption; }
    const Ze_WString& GetCursor() const noexcept { return m_cursor; }
    const Ze_WString& GetImageId() const noexcept { return m_imageId; }
    // The offset with which the form last painted the windowless image.
    void RememberOffset(int x, int y) noexcept { m_offsetX = x, m_offsetY = y; }
    Ze_ImageWindow* GetImageWindow() const noexcept { return m_window.get(); }
    // Repaints the image where it shows (its window, or its place on the
    // form's window).
    void Repaint(int erase);

    // Picks the kind of an image name: a list image without extension (or
    // with an empty one after the last "."), a file otherwise.
    static int KindOf(const Ze_WString& imageId);

private:
    Ze_Result SetImageId(const Ze_Variant& value);
    Ze_Result SetCaption(const Ze_Variant& value);
    // Evaluates the text of an "expr:" value in the form's context into
    // expr and value; false (expr cleared) for a plain text.
    bool TakeExpression(const Ze_WString& text, Ze_Expr& expr, Ze_WString& value);
    void StartDownload();
    void ReleaseListBitmap();
    void SetAlign(const Ze_WString& text);
    void SetVAlign(const Ze_WString& text);
    bool RepaintAllowed() const { return IsInit() == 0 && GetRedraw() != 0; }

    int m_static = -1;
    int m_kind = kListImage;
    int m_repeatCount = 1;
    int m_offsetX = 0;
    int m_offsetY = 0;
    int m_leftMargin = -1;
    int m_stretch = 0;
    int m_ready = 0;
    osl::HBITMAP m_listBitmap = nullptr;
    Ze_Expr m_captionExpr;
    Ze_Expr m_imageExpr;
    Ze_WString m_imageId;
    Ze_WString m_cursor;
    Ze_WString m_caption;
    int m_horizontal = 1;
    int m_vertical = kMiddle;
    Ze_WString m_alignText;
    Ze_WString m_valignText;
    std::unique_ptr<Ze_ImageWindow> m_window;
    // A picture still on its way must not come back to an image that is gone.
    Ze_LoadReceiverGuard m_loadGuard{*this, *this};
};
