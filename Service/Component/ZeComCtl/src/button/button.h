// Ze_Button: the push button of a form. It paints itself (a 3-D or flat
// frame with centred text, or one quarter of a four-state image strip) and
// fires OnClick when pressed. The component keeps the button's own
// properties and hands window work to its native part; the common
// properties are the base's.
#pragma once

#include <memory>

#include "button/button_native.h"
#include "ze_componentimpl.h"

class Ze_Button : public Ze_ComponentImpl<Ze_Button> {
public:
    // The four faces of an image strip, in strip order.
    enum ImageState : int { kPop = 1, kPush = 2, kSelect = 3, kDisable = 4 };

    Ze_Button();
    ~Ze_Button() override;

    Ze_Result OnDefaultProperty() override;
    Ze_Result CreateNativeWindow(int controlId, osl::HWND& window) override;
    Ze_Result OnAfterCreate() override { return {}; }
    Ze_Result OnBeforeInit() override { return Ze_Component::InitComponent(); }
    Ze_Result SetPropertyById(int id, const Ze_VariantList* args, const Ze_Variant& value) override;
    Ze_Result GetPropertyById(int id, const Ze_VariantList* args, Ze_Variant& out) override;
    Ze_Result CallMethodById(int id, const Ze_VariantList* args, Ze_Variant* ret) override;

    // ---- what the native part paints from
    const Ze_WString& GetImageId() const noexcept { return m_imageId; }
    osl::HBITMAP GetImage() const noexcept { return m_image; }
    int GetAutoDraw() const noexcept { return m_autoDraw; }
    int GetImageState() const noexcept { return m_imageState; }
    int GetLeftMargin() const noexcept { return m_leftMargin; }
    int GetButtonStyle() const noexcept { return m_buttonStyle; }
    // Appearance "3D" in any case; every other text is flat.
    bool IsThreeD() const;

protected:
    // The bitmap of an image id from the form's images (the context reports
    // an unknown id and answers null), and its release to them.
    virtual osl::HBITMAP LoadImage(const Ze_WString& imageId);
    virtual void ReleaseImage(osl::HBITMAP image);
    // For subclasses that must release their images before the base
    // destructor runs.
    void DropImage();

private:
    void Repaint();
    Ze_Result SetImageId(const Ze_WString& text);

    std::unique_ptr<Ze_ButtonNative> m_native;
    Ze_WString m_imageId;
    Ze_WString m_appearance;
    Ze_WString m_cursor;
    Ze_WString m_imageStatus;
    int m_autoDraw = 1;
    int m_imageState = kPop;
    int m_leftMargin = 0;
    int m_buttonStyle = 0;
    osl::HBITMAP m_image = nullptr;
};
