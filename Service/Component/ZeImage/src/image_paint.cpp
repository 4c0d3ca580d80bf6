// Painting an image: the image-list picture with its border (stretched, or
// drawn with its transparent colour left out), the decoded picture
// (stretched, or in its own size from the top left) and the caption.
#include <algorithm>

#include "control_text.h"
#include "image.h"
#include "image_win32.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/window.h"
#include "ze_context.h"
#include "ze_helper_block.h"

namespace {
// Paints one image in layers: Draw settles the area through PaintArea, puts down the list bitmap
// or the decoded picture, and adds the caption last so that it lies on top. A window's own
// painting and the form's painting of a windowless image share this path and differ only in the
// area. The background is not filled here.
enum BorderCode : int { kNone = 0, kFlat = 1, kRaised = 2, kSunken = 3, kDefault = 4 };

struct BorderLook {
    int style;
    int inset;
};

// The border drawn around an image-list picture, and how far it insets it.
bool BorderOf(int code, BorderLook& look) {
    switch (code) {
    case kFlat: look = {1, 1}; return true;
    case kRaised: look = {4, 2}; return true;
    case kSunken: look = {3, 1}; return true;
    case kDefault: look = {0, 2}; return true;
    // Any other code, kNone included, leaves look untouched, and the caller then draws no border
    // and keeps the full area.
    default: return false;
    }
}

osl::RECT Normalised(osl::RECT rect) {
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    return rect;
}

}  // namespace

osl::RECT Ze_ImageWin32::PaintArea(int x, int y) {
    // A window paints in its own client coordinates, so the offset plays no part. An image that
    // should have a window but has none yet takes the form's path below.
    if (!m_owner->IsStatic() && m_window != nullptr) {
        osl::RECT client{};
        osl::GetClientRect(m_window, &client);
        return client;
    }
    m_owner->RememberOffset(x, y);
    osl::RECT area = Normalised(m_owner->GetRect());
    // Moves the rectangle into the coordinates of the target context: with left 50, right 90 and x
    // 20, the image paints from 30 to 70.
    area.left -= x;
    area.right -= x;
    area.top -= y;
    area.bottom -= y;
    return area;
}

void Ze_ImageWin32::Draw(osl::HDC dc, int x, int y) {
    if (dc == nullptr || m_owner->GetVisible() == 0)
        return;
    const osl::RECT area = PaintArea(x, y);
    if (m_owner->GetImageKind() == Ze_Image::kListImage) {
        if (m_owner->GetListBitmap() != nullptr)
            DrawListImage(dc, area);
    } else if (m_decoder.HasPicture()) {
        osl::RECT target = area;
        if (m_owner->GetStretch() == 0) {
            target.right = target.left + m_decoder.Width();
            target.bottom = target.top + m_decoder.Height();
        }
        m_decoder.Draw(dc, target);
    }
    // Drawn even when there is no picture, and laid out in the whole area, not in the size of the
    // picture.
    DrawCaption(dc, area);
}

void Ze_ImageWin32::DrawListImage(osl::HDC dc, const osl::RECT& area) {
    osl::RECT picture = area;
    BorderLook look{};
    // Only a windowless image draws its border here; a windowed one gets it from the window styles
    // chosen in Create.
    if (m_owner->IsStatic() && BorderOf(m_owner->GetBorder(), look)) {
        ZeDrawBorder(dc, area, look.style);
        picture.left += look.inset;
        picture.top += look.inset;
        picture.right -= look.inset;
        picture.bottom -= look.inset;
    }
    const osl::HBITMAP bitmap = m_owner->GetListBitmap();
    osl::BITMAP info{};
    if (osl::GetObject(bitmap, sizeof(info), &info) == 0)
        return;
    // The insets can exceed a tiny area: a width of 3 less 2 on both sides is -1, which becomes 0
    // and ends the drawing below.
    const int width = std::max(0, static_cast<int>(picture.right - picture.left));
    const int height = std::max(0, static_cast<int>(picture.bottom - picture.top));
    // The source is cut to the room available. In a width of 60, a bitmap 100 wide shows its left
    // 60 pixels even with stretch on, while one 16 wide is used whole and stretched to 60.
    const int sourceWidth = std::min(static_cast<int>(info.bmWidth), width);
    const int sourceHeight = std::min(static_cast<int>(info.bmHeight), height);
    if (sourceWidth <= 0 || sourceHeight <= 0)
        return;
    if (m_owner->GetStretch() != 0) {
        const osl::HDC memory = osl::CreateCompatibleDC(dc);
        const osl::HGDIOBJ previous = osl::SelectObject(memory, bitmap);
        osl::StretchBlt(dc, picture.left, picture.top, width, height, memory, 0, 0, sourceWidth, sourceHeight,
                        osl::SRCCOPY);
        osl::SelectObject(memory, previous);
        osl::DeleteDC(memory);
        return;
    }
    ZeDrawTransparentBitmap(dc, bitmap, picture.left, picture.top, Ze_Image::kTransparent, 0, 0, sourceWidth,
                            sourceHeight);
}

void Ze_ImageWin32::DrawCaption(osl::HDC dc, osl::RECT area) {
    const Ze_WString& caption = m_owner->GetCaption();
    if (caption.IsEmpty())
        return;
    const int color = m_owner->GetEnable() != 0 ? m_owner->GetRealColor() : m_owner->GetRealDisableColor();
    auto font = static_cast<osl::HFONT>(m_owner->GetFont());
    // An image without a font of its own uses the form's; if that is missing too, the context
    // keeps the font it has and nothing is restored at the end.
    if (font == nullptr && m_owner->GetContext() != nullptr)
        font = m_owner->GetContext()->GetFormFont();
    const osl::HGDIOBJ oldFont = font != nullptr ? osl::SelectObject(dc, font) : nullptr;
    osl::SIZE zero{};
    osl::GetTextExtentPoint32(dc, u"0", 1, &zero);
    const long textHeight = static_cast<long>(zero.cy) * ZeControlLineCount(caption);
    const long areaHeight = static_cast<long>(area.bottom) - area.top;
    if (m_owner->GetVerticalFormat() != Ze_Image::kTop && textHeight < areaHeight)
        area.top += static_cast<int>((areaHeight - textHeight) / 2 + 1);
    osl::UINT format = osl::DT_NOPREFIX | static_cast<osl::UINT>(m_owner->GetVerticalFormat());
    // A margin of 0 or more replaces the horizontal alignment: the text then starts that far from
    // the left edge. The default of -1 leaves the alignment in force.
    if (m_owner->GetLeftMargin() < 0)
        format |= static_cast<osl::UINT>(m_owner->GetHorizontalFormat());
    else
        area.left += m_owner->GetLeftMargin();
    const int oldMode = osl::SetBkMode(dc, osl::TRANSPARENT);
    const osl::COLORREF oldText = osl::SetTextColor(dc, static_cast<osl::COLORREF>(color));
    osl::DrawText(dc, caption, caption.GetLength(), &area, format);
    osl::SetTextColor(dc, oldText);
    osl::SetBkMode(dc, oldMode);
    if (oldFont != nullptr)
        osl::SelectObject(dc, oldFont);
}
