// Owner-draw painting of the button.
#include "button/button_paint.h"

#include "button/button.h"
#include "control_text.h"
#include "osl/gdi/gdi.h"
#include "ze_helper_block.h"

namespace {
// Pixels the face fill and caption keep clear of the item's edges, so that they do not cover the
// frame drawn before them.
constexpr int kTextInset = 2;
constexpr int kFocusInset = 3;
constexpr int kThreeDShift = 2;
constexpr int kFlatShift = 1;
constexpr int kBorderButton = 2;
constexpr int kBorderPressed = 5;

struct FaceState {
    int state = Ze_Button::kPop;
    osl::COLORREF text = 0;
    osl::COLORREF face = 0;
    osl::UINT frameFlags = osl::DFCS_BUTTONPUSH;
};

// Later flags win: a disabled item that is also selected ends as kPush with both frame flags set,
// but keeps the disabled colours, because the selected step leaves the colours alone.
FaceState StateOf(Ze_Button& b, osl::UINT itemState) {
    FaceState s;
    s.text = static_cast<osl::COLORREF>(b.GetRealColor());
    s.face = static_cast<osl::COLORREF>(b.GetRealBKColor());
    if ((itemState & osl::ODS_DISABLED) != 0) {
        s.state = Ze_Button::kDisable;
        s.text = static_cast<osl::COLORREF>(b.GetRealDisableColor());
        s.face = static_cast<osl::COLORREF>(b.GetRealDisableBKColor());
        s.frameFlags |= osl::DFCS_INACTIVE;
    }
    if ((itemState & osl::ODS_SELECTED) != 0) {
        s.state = Ze_Button::kPush;
        s.frameFlags |= osl::DFCS_PUSHED;
    }
    return s;
}

// Answers 0 when the bitmap cannot be read, which makes the strip quarter 0 wide as well.
int BitmapWidth(osl::HBITMAP bitmap) {
    osl::BITMAP info{};
    return osl::GetObjectW(bitmap, sizeof(info), &info) != 0 ? info.bmWidth : 0;
}

void DrawCaption(const Ze_Button& button, osl::HDC hdc, osl::RECT area, const FaceState& face) {
    const Ze_WString& text = button.GetText();
    osl::SIZE line{};
    // One digit gives the line height of the font selected in hdc; multiplied by the line count it
    // is the height of the whole caption.
    osl::GetTextExtentPoint32W(hdc, u"0", 1, &line);
    const int height = ZeButtonLineCount(text) * line.cy;
    osl::HBRUSH brush = nullptr;
    // With an image there is no fill, since it would paint over the strip quarter drawn earlier.
    if (button.GetImage() == nullptr) {
        brush = osl::CreateSolidBrush(face.face);
        osl::FillRect(hdc, &area, brush);
    }
    // DT_VCENTER works only together with DT_SINGLELINE, so several lines are centred by hand. Two
    // lines of 16 in an area 40 high move top down by 4; text taller than the area starts at its
    // top. The fill above had to come first, while area was still whole.
    if (height < area.bottom - area.top)
        area.top += (area.bottom - area.top - height) / 2;
    osl::SetBkMode(hdc, osl::TRANSPARENT);
    const osl::COLORREF previous = osl::SetTextColor(hdc, face.text);
    osl::UINT format = osl::DT_NOPREFIX | osl::DT_CENTER | osl::DT_VCENTER;
    // Without DT_CENTER the text is left-aligned. In an unpressed item starting at 0, a margin of
    // 10 puts it at 12, the text inset included.
    if (button.GetButtonStyle() == 1 && button.GetLeftMargin() > 0) {
        format = osl::DT_NOPREFIX;
        area.left += button.GetLeftMargin();
    }
    osl::DrawTextW(hdc, text, text.GetLength(), &area, format);
    osl::SetTextColor(hdc, previous);
    if (brush != nullptr)
        osl::DeleteObject(brush);
}
}  // namespace

int ZeButtonLineCount(const Ze_WString& text) {
    return ZeControlLineCount(text);
}

void ZeButtonPaint(Ze_Button& button, bool pressed, const osl::DRAWITEMSTRUCT& item) {
    const osl::HDC hdc = item.hDC;
    FaceState face = StateOf(button, item.itemState);
    const osl::HBITMAP image = button.GetImage();
    const bool redraw = button.GetRedraw() != 0;
    if (!button.GetImageId().IsEmpty() && image != nullptr && redraw) {
        if ((item.itemState & osl::ODS_FOCUS) != 0 && face.state != Ze_Button::kPush)
            face.state = Ze_Button::kSelect;
        // A focused item that is held down but not yet flagged as selected keeps what is on screen
        // instead of flashing the kSelect face.
        if (face.state == Ze_Button::kSelect && pressed)
            return;
        // The states count from 1, hence the minus one: in a strip 200 wide a quarter is 50, and
        // kSelect (3) is taken from x = 100.
        const int quarter = BitmapWidth(image) / 4;
        const int state = button.GetAutoDraw() == 0 ? button.GetImageState() : face.state;
        ZeDrawTransparentBitmap(hdc, image, 0, 0, kZeButtonTransparent, (state - 1) * quarter, 0, quarter, 0);
    }
    // In style 0 the image stands alone, without frame, caption or focus mark.
    if (image != nullptr && button.GetButtonStyle() == 0)
        return;
    osl::RECT frame = item.rcItem;
    if (button.IsThreeD())
        osl::DrawFrameControl(hdc, &frame, osl::DFC_BUTTON, face.frameFlags);
    else
        ZeDrawBorder(hdc, item.rcItem, face.state == Ze_Button::kPush ? kBorderPressed : kBorderButton, 0);
    osl::RECT area{item.rcItem.left + kTextInset, item.rcItem.top + kTextInset, item.rcItem.right - kTextInset,
                   item.rcItem.bottom - kTextInset};
    // Both sides move, so the area keeps its size: 2,2,78,22 becomes 4,4,80,24 in 3-D and
    // 3,3,79,23 when flat.
    if (face.state == Ze_Button::kPush) {
        const int shift = button.IsThreeD() ? kThreeDShift : kFlatShift;
        area.left += shift;
        area.right += shift;
        area.top += shift;
        area.bottom += shift;
    }
    if (redraw)
        DrawCaption(button, hdc, area, face);
    const osl::RECT focus{item.rcItem.left + kFocusInset, item.rcItem.top + kFocusInset,
                          item.rcItem.right - kFocusInset, item.rcItem.bottom - kFocusInset};
    // Drawn last, because the face fill in DrawCaption would cover it.
    if ((item.itemState & osl::ODS_FOCUS) != 0 && image == nullptr)
        osl::DrawFocusRect(hdc, &focus);
}
