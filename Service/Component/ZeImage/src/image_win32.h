// Ze_ImageWin32: the window object of an image. A windowed image gets a
// child window of the plug-in's own class that paints its background,
// picture and caption and turns taps, keys and focus into the image's
// events; a windowless image has no window, and its form paints it through
// Draw. The object also holds the decoded picture and the viewer
// bookkeeping.
#pragma once

#include "control_subclass.h"
#include "image_decoder.h"
#include "image_window.h"

class Ze_Image;

class Ze_ImageWin32 : public Ze_ImageWindow, private Ze_ControlSubclass {
public:
    explicit Ze_ImageWin32(Ze_Image* owner) noexcept : m_owner(owner) {}
    ~Ze_ImageWin32() override;

    osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int controlId) override;
    void Move(const osl::RECT& rect) override;
    void LoadBytes(const unsigned char* bytes, long length) override;
    bool HasPicture() const override { return m_decoder.HasPicture(); }
    void Draw(osl::HDC dc, int x, int y) override;
    void ResetViewer() override;
    void Invalidate(int erase) override;
    void MoveViewer(int x, int y) override;
    Ze_Variant GetPosition() override;
    Ze_Variant GetImageSize() override;
    int SetImageSizeToPercent(int percent) override;

    using Ze_ControlSubclass::GetHandle;

private:
    osl::LRESULT OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;
    void OnPaint();
    void OnLeftButton(bool down, osl::LPARAM lParam);
    void Report(Ze_Result result);
    // Where the image paints: the component rectangle less the drawing
    // offset for a windowless image, the client area for a windowed one.
    osl::RECT PaintArea(int x, int y);
    void DrawListImage(osl::HDC dc, const osl::RECT& area);
    void DrawCaption(osl::HDC dc, osl::RECT area);

    Ze_Image* m_owner;
    Ze_ImageDecoder m_decoder;
};

// The window class of windowed images, registered once.
extern const char16_t* const kZeImageWindowClass;
