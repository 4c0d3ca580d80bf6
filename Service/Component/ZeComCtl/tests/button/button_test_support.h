// What the button tests share: a button whose image is a strip of four
// coloured quarters, and a form whose window reflects notifications back to
// the control that sent them, as the window showing a form does.
#pragma once

#include <memory>

#include "button/button.h"
#include "button/button_paint.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/paint.h"
#include "reflecting_form_test_support.h"

namespace button_testing {

inline constexpr int kWidth = 40;
inline constexpr int kHeight = 30;
const osl::COLORREF kQuarterColors[] = {osl::RGB(200, 0, 0), osl::RGB(0, 200, 0), osl::RGB(0, 0, 200),
                                        osl::RGB(200, 200, 0)};
const osl::COLORREF kUnder = osl::RGB(255, 255, 255);

// A colour bitmap: memory devices start monochrome, the screen's is not.
inline osl::HBITMAP ColourBitmap(int width, int height) {
    const osl::HDC screen = osl::GetDC(nullptr);
    const osl::HBITMAP bitmap = osl::CreateCompatibleBitmap(screen, width, height);
    osl::ReleaseDC(nullptr, screen);
    return bitmap;
}

// A button whose image ids name a 160-pixel strip of four coloured quarters,
// each with a teal square at its top-left corner.
class StripButton : public Ze_Button {
public:
    ~StripButton() override { DropImage(); }

protected:
    osl::HBITMAP LoadImage(const Ze_WString&) override {
        const osl::HDC dc = osl::CreateCompatibleDC(nullptr);
        const osl::HBITMAP strip = ColourBitmap(4 * kWidth, kHeight);
        const osl::HGDIOBJ old = osl::SelectObject(dc, strip);
        for (int q = 0; q < 4; ++q) {
            const osl::RECT r{q * kWidth, 0, (q + 1) * kWidth, kHeight};
            const osl::HBRUSH brush = osl::CreateSolidBrush(kQuarterColors[q]);
            osl::FillRect(dc, &r, brush);
            osl::DeleteObject(brush);
            const osl::RECT teal{q * kWidth, 0, q * kWidth + 4, 4};
            const osl::HBRUSH tealBrush = osl::CreateSolidBrush(kZeButtonTransparent);
            osl::FillRect(dc, &teal, tealBrush);
            osl::DeleteObject(tealBrush);
        }
        osl::SelectObject(dc, old);
        osl::DeleteDC(dc);
        return strip;
    }
    void ReleaseImage(osl::HBITMAP image) override { osl::DeleteObject(image); }
};

class ButtonFormTest : public ReflectingFormTest {
protected:
    void TearDown() override {
        if (button)
            (void)button->DestroyComponent();
        button.reset();
        ReflectingFormTest::TearDown();
    }
    void Make(const Ze_NamedStrList& attrs) {
        button = std::make_unique<StripButton>();
        (void)button->InitObject(&context);
        Ze_Result r = button->SuperCreateComponent(u"b1", &attrs, nullptr, 10, 0);
        ASSERT_EQ(r.GetLastCode(), 0);
    }
    osl::HWND Window() const { return static_cast<osl::HWND>(const_cast<void*>(button->GetHandle())); }

    std::unique_ptr<StripButton> button;
};

}  // namespace button_testing
