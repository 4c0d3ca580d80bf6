// What the button tests share: a button whose image is a strip of four
// coloured quarters, and a form whose window reflects notifications back to
// the control that sent them, as the window showing a form does.
#pragma once

#include <memory>

#include "button.h"
#include "button_paint.h"
#include "context_test_support.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/paint.h"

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

class ButtonFormTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        // The form's window hands notifications back to the control that
        // sent them, as the window showing a form does.
        osl::SetWindowLongPtr(context.window, osl::GWL_WNDPROC, osl::ProcToLong(&ReflectingProc));
    }
    static osl::LRESULT ReflectingProc(osl::HWND hwnd, osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
        if (message == osl::WM_COMMAND && lParam != 0)
            return osl::SendMessage(reinterpret_cast<osl::HWND>(lParam), message + osl::OCM__BASE, wParam, lParam);
        if (message == osl::WM_DRAWITEM && lParam != 0) {
            const auto* item = reinterpret_cast<const osl::DRAWITEMSTRUCT*>(lParam);
            return osl::SendMessage(item->hwndItem, message + osl::OCM__BASE, wParam, lParam);
        }
        return osl::DefWindowProc(hwnd, message, wParam, lParam);
    }
    void TearDown() override {
        if (button)
            (void)button->DestroyComponent();
        button.reset();
        FormTest::TearDown();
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
