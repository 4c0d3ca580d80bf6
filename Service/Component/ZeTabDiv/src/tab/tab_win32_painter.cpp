// One tab item: the form's background around it, its picture cell, its fill
// by state and its centred label; and the frame around the pages.
#include "tab/tab_win32_painter.h"

#include <algorithm>

#include "osl/ui/metrics.h"
#include "ze_helper_block.h"

namespace {

// DT_VCENTER takes effect only together with DT_SINGLELINE, so the two belong together.
constexpr osl::UINT kLabelFormat = osl::DT_CENTER | osl::DT_VCENTER | osl::DT_SINGLELINE;
// The selected tab's fill keeps this far inside its sides.
constexpr int kSelectedFillInset = 2;

bool IsEmpty(const osl::RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// An opaque text call without text fills the rectangle in the background colour, with no brush to
// create or delete. It leaves that colour set in hdc, so callers bracket it with SaveDC and
// RestoreDC.
void Fill(osl::HDC hdc, const osl::RECT& r, osl::COLORREF colour) {
    (void)osl::SetBkColor(hdc, colour);
    (void)osl::ExtTextOutW(hdc, 0, 0, osl::ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

// The part of the row above the pages that belongs to this item, reaching
// over the edge at the row's two ends.
osl::RECT RowStrip(const Ze_TabItemPicture& p, int edge) {
    return osl::RECT{p.item.left - (p.first ? edge : 0), p.client.top, p.item.right + (p.last ? edge : 0),
                     p.display.top - edge};
}

void PaintRowBackground(osl::HDC hdc, const Ze_TabItemPicture& p, osl::COLORREF colour, int edge) {
    Fill(hdc, RowStrip(p, edge), colour);
    // The stretch right of the last tab depends on lastItem, not on the item being painted, so
    // each item's paint clears it again. It is empty, and skipped, when the tabs fill the row.
    const osl::RECT beyond{p.lastItem.right + edge, p.lastItem.top - edge, p.display.right + 2 * edge,
                           p.lastItem.bottom};
    if (!IsEmpty(beyond))
        Fill(hdc, beyond, colour);
}

// Draws the state's cell of the strip; answers the label's rectangle.
osl::RECT PaintPicture(osl::HDC hdc, const Ze_TabItemPicture& p, const osl::BITMAP& info, int edge) {
    // States count from 1 and cells from 0: in a strip 200 wide a cell is 50, and Selected (3)
    // starts at 100.
    const int cell = info.bmWidth / 4;
    const int cellX = (static_cast<int>(p.state) - 1) * cell;
    osl::RECT text = p.drawn;
    text.bottom = text.top + info.bmHeight;
    if (p.fixedImage) {
        // An unselected cell loses one edge width at its right, 48 of 50 pixels with an edge of 2.
        // The label is then centred over the drawn picture, not over the whole item.
        const int width = p.state == Ze_TabItemState::Selected ? cell : cell - edge;
        ZeDrawTransparentBitmap(hdc, p.strip, p.item.left, p.item.top, kZeTabPictureTransparent, cellX, 0, width,
                                info.bmHeight);
        text.right = text.left + width;
        return text;
    }
    // Only the width is stretched, as source and target share the bitmap's height, and SRCCOPY
    // copies the transparent colour like any other. The strip is deselected before the memory
    // context goes, so the caller can destroy it.
    const osl::HDC memory = osl::CreateCompatibleDC(hdc);
    const osl::HGDIOBJ old = osl::SelectObject(memory, p.strip);
    const int left = p.item.left + edge / 2;
    (void)osl::StretchBlt(hdc, left, p.item.top, p.item.right - left, info.bmHeight, memory, cellX, 0, cell,
                          info.bmHeight, osl::SRCCOPY);
    (void)osl::SelectObject(memory, old);
    (void)osl::DeleteDC(memory);
    return text;
}

}  // namespace

// Selection wins over hover. The cursor is tested besides the hover index because that index stays
// recorded until a timer tick notices that the cursor has left.
Ze_TabItemState Ze_TabItemStateOf(bool selected, bool hoverTracking, bool isHoverItem, bool cursorOverItem) {
    if (selected)
        return Ze_TabItemState::Selected;
    if (hoverTracking && isHoverItem && cursorOverItem)
        return Ze_TabItemState::Hover;
    return Ze_TabItemState::Normal;
}

// The order matters: row background first, then picture or fill, then the label, each over the one
// before. The font is selected before the label's height is measured.
void Ze_PaintTabItem(osl::HDC hdc, const Ze_TabItemPicture& p, const Ze_TabItemColours& colours) {
    const int edge = osl::GetSystemMetrics(osl::SM_CXEDGE);
    const int vEdge = osl::GetSystemMetrics(osl::SM_CYEDGE);
    osl::RECT work = p.drawn;
    work.bottom += vEdge;

    const int saved = osl::SaveDC(hdc);
    if (p.state == Ze_TabItemState::Selected && p.selectedFont != nullptr)
        (void)osl::SelectObject(hdc, p.selectedFont);
    (void)osl::SetBkMode(hdc, osl::TRANSPARENT);
    PaintRowBackground(hdc, p, colours.rowBackground, edge);

    osl::BITMAP info{};
    // A bitmap under four pixels wide would give cells of width zero; it is treated like a missing
    // picture and the item gets a plain fill.
    const bool hasPicture = p.strip != nullptr && osl::GetObjectW(p.strip, sizeof(info), &info) != 0 &&
                            info.bmWidth >= 4 && info.bmHeight > 0;
    osl::RECT text = hasPicture ? PaintPicture(hdc, p, info, edge) : RowStrip(p, edge);

    osl::SIZE digit{0, 0};
    (void)osl::GetTextExtentExPointW(hdc, u"0", 1, 0, nullptr, nullptr, &digit);
    const int room = text.bottom - text.top;
    // Half the free height is taken off the top, and DT_VCENTER then centres in what is left, so
    // the label sits below the middle. With room 20 and a digit height of 12, top moves by 4 and
    // the text starts 6 down.
    if (digit.cy < room)
        text.top += (room - digit.cy) / 2;

    osl::COLORREF ink = colours.normalText;
    if (p.state == Ze_TabItemState::Selected) {
        if (!hasPicture) {
            Fill(hdc, osl::RECT{work.left + kSelectedFillInset, work.top, work.right - kSelectedFillInset, work.bottom},
                 colours.selectedFill);
            text.top += vEdge;
        }
        ink = colours.selectedText;
    } else {
        // Hover has no fill of its own; only its ink differs. A picture must not be filled over,
        // so there the label is just raised by one edge.
        if (!hasPicture)
            Fill(hdc, work, colours.normalFill);
        else
            text.top -= vEdge;
        if (p.state == Ze_TabItemState::Hover)
            ink = colours.hoverText;
    }
    (void)osl::SetTextColor(hdc, ink);
    (void)osl::DrawTextW(hdc, p.label.c_str(), static_cast<int>(p.label.size()), &text, kLabelFormat);
    (void)osl::RestoreDC(hdc, saved);
}

namespace {
// Each channel of face through scale (a ratio of two integers, which
// truncates as the product of the channel and the ratio would).
template <int Numerator, int Denominator>
osl::COLORREF ScaleChannels(osl::COLORREF face) {
    // Multiplying before dividing keeps the ratio from truncating to 1 or 0. A channel of 192
    // gives 288, capped at 255, for 3/2 and 144 for 3/4.
    const auto scaled = [face](int shift) {
        const int channel = static_cast<int>((face >> shift) & 0xFF);
        return static_cast<osl::BYTE>(std::min(255, channel * Numerator / Denominator));
    };
    return osl::RGB(scaled(0), scaled(8), scaled(16));
}
}  // namespace

osl::COLORREF Ze_TabLightColour(osl::COLORREF face) {
    return ScaleChannels<3, 2>(face);
}

osl::COLORREF Ze_TabDarkColour(osl::COLORREF face) {
    return ScaleChannels<3, 4>(face);
}

void Ze_PaintTabBodyFrame(osl::HDC hdc, const osl::RECT& frame, osl::COLORREF face) {
    if (IsEmpty(frame))
        return;
    const osl::COLORREF light = Ze_TabLightColour(face);
    const osl::COLORREF dark = Ze_TabDarkColour(face);
    const int saved = osl::SaveDC(hdc);
    // Right and bottom bounds are exclusive, hence the offsets of one for single-pixel lines. The
    // dark edges come last and so own the top-right and bottom-left corner pixels.
    Fill(hdc, osl::RECT{frame.left, frame.top, frame.right, frame.top + 1}, light);
    Fill(hdc, osl::RECT{frame.left, frame.top, frame.left + 1, frame.bottom}, light);
    Fill(hdc, osl::RECT{frame.right - 1, frame.top, frame.right, frame.bottom}, dark);
    Fill(hdc, osl::RECT{frame.left, frame.bottom - 1, frame.right, frame.bottom}, dark);
    (void)osl::RestoreDC(hdc, saved);
}
