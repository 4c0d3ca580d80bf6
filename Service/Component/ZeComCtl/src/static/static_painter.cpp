// How a static paints: background, frame by border code (a group box's
// frame half a text line down with a gap for its caption) and the text,
// wrapped and aligned by the static's formats.
#include "static/static_painter.h"

#include <algorithm>

#include "osl/gdi/gdi.h"
#include "static/static_label.h"
#include "ze_context.h"
#include "ze_helper_block.h"

namespace {
// Border codes of the component base.
enum BorderCode : int { kNone = 0, kFlat = 1, kRaised = 2, kSunken = 3 };

// ZeDrawBorder styles a border code stands for on a frame with a caption
// gap, and on one without; -1 draws nothing.
int GapFrameStyle(int border) {
    // A code outside the four named ones gets style 0, so a frame is still drawn for it; only
    // kNone suppresses it.
    switch (border) {
    case kNone: return -1;
    case kFlat: return 2;
    case kRaised: return 4;
    case kSunken: return 3;
    default: return 0;
    }
}

// kNone has no case of its own and shares the default: a label then has no frame, while a group
// box without a caption gets style 0. The result is therefore never negative for a group box.
int PlainFrameStyle(int border, bool groupBox) {
    switch (border) {
    case kFlat: return 1;
    case kRaised: return 4;
    case kSunken: return 3;
    default: return groupBox ? 0 : -1;
    }
}

// Moves each edge inwards: {10, 10, 110, 40} by 2 becomes {12, 12, 108, 38}.
osl::RECT Shrunk(osl::RECT r, int by) {
    return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// The colours the static paints with, by its enable state.
struct StaticColors {
    osl::COLORREF text;
    osl::COLORREF back;
    // True when a background was set for the current enable state. Without it a label fills
    // nothing and what lies behind it stays visible.
    bool ownBack;
};

// The set flag is taken from the same state as the colours, so a background set only for the
// enabled state does not make a disabled static fill its area.
StaticColors ColorsOf(Ze_Static& owner) {
    if (owner.GetEnable() != 0)
        return {static_cast<osl::COLORREF>(owner.GetRealColor()), static_cast<osl::COLORREF>(owner.GetRealBKColor()),
                owner.GetSettedBKColor() != 0};
    return {static_cast<osl::COLORREF>(owner.GetRealDisableColor()),
            static_cast<osl::COLORREF>(owner.GetRealDisableBKColor()), owner.GetSettedDisableBKColor() != 0};
}
}  // namespace

Ze_Result Ze_StaticWin32::Draw(osl::HDC dc, int x, int y) {
    Ze_Static& owner = *m_owner;
    const osl::RECT given = owner.GetRect();
    // The edges are put in order before use, since the stored rectangle may have them swapped.
    // With left 100, right 40 and x 10 the result runs from 30 to 90.
    osl::RECT r{std::min(given.left, given.right) - x, std::min(given.top, given.bottom) - y,
                std::max(given.left, given.right) - x, std::max(given.top, given.bottom) - y};
    if (owner.GetRedraw() == 0)
        return {};
    auto font = static_cast<osl::HFONT>(owner.GetFont());
    // The static's own font comes first, then the form's. If both are null, the font already
    // selected in the device context is used for measuring and drawing alike.
    if (font == nullptr && owner.GetContext() != nullptr)
        font = owner.GetContext()->GetFormFont();
    const bool groupBox = owner.IsGroupBox();
    const Ze_WString& text = owner.GetText();
    const auto format = static_cast<osl::UINT>(owner.GetVerticalFormat() | owner.GetHorizontalFormat());

    const osl::HGDIOBJ oldFont = font != nullptr ? osl::SelectObject(dc, font) : nullptr;
    osl::SIZE zero{0, 0};
    // The digit's height stands for one text line. It must be measured after the font is selected,
    // because the caption and frame positions derive from it.
    osl::GetTextExtentPoint32W(dc, u"0", 1, &zero);
    const int h = zero.cy;
    const StaticColors colors = ColorsOf(owner);

    // Rectangle outlines with the current pen, so a pen in the background colour keeps the fill
    // free of a visible edge.
    const osl::HPEN pen = osl::CreatePen(osl::PS_SOLID, 1, colors.back);
    const osl::HGDIOBJ oldPen = osl::SelectObject(dc, pen);
    osl::RECT area = Shrunk(r, 2);
    if (!groupBox && colors.ownBack) {
        const osl::HBRUSH brush = osl::CreateSolidBrush(colors.back);
        const osl::HGDIOBJ oldBrush = osl::SelectObject(dc, brush);
        // A raised border keeps the top row and the left column out of the fill.
        const int inset = owner.GetBorder() == kRaised ? 1 : 0;
        osl::Rectangle(dc, r.left + inset, r.top + inset, r.right, r.bottom);
        // The brush must leave the device context before it is deleted, as GDI does not delete a
        // selected object properly; the pen below follows the same order.
        osl::SelectObject(dc, oldBrush);
        osl::DeleteObject(brush);
    }
    const bool roomForCaption = r.bottom - r.top > h / 2;
    if (groupBox && roomForCaption) {
        // DT_CALCRECT draws nothing but fits area to the caption, and its width then becomes the
        // gap in the frame. For r {0, 0, 200, 100} and h 16 the measuring starts from {8, 0, 192,
        // 16}.
        area = {r.left + h / 2, r.top, r.right - h / 2, r.top + h};
        osl::DrawTextW(dc, text.IsEmpty() ? u"" : static_cast<const char16_t*>(text), text.GetLength(), &area,
                       format | osl::DT_WORDBREAK | osl::DT_CALCRECT);
    }
    osl::SelectObject(dc, oldPen);
    osl::DeleteObject(pen);

    osl::RECT frame = r;
    // Half a line down, the frame's top edge runs through the middle of the caption: with h 16 it
    // lies 8 pixels below the top of r.
    if (groupBox && roomForCaption)
        frame.top += h / 2;
    const int border = owner.GetBorder();
    if (groupBox && !text.IsEmpty()) {
        if (GapFrameStyle(border) >= 0)
            ZeDrawGapBorder(dc, frame, GapFrameStyle(border), area.left, area.right - area.left,
                            owner.GetBorderColor());
    } else if (PlainFrameStyle(border, groupBox) >= 0) {
        // The border colour counts for the flat style only; other styles are passed 0.
        ZeDrawBorder(dc, frame, PlainFrameStyle(border, groupBox), border == kFlat ? owner.GetBorderColor() : 0);
    } else {
        // Only a label without a frame gets here, and its text may use the full rectangle instead
        // of the one shrunk by 2.
        area = r;
    }

    const osl::COLORREF oldBack = osl::SetBkColor(dc, colors.back);
    // A group box is not filled above, so its own background colour appears only behind the
    // caption, through the opaque text mode.
    const int oldMode = osl::SetBkMode(dc, groupBox && colors.ownBack ? osl::OPAQUE : osl::TRANSPARENT);
    const osl::COLORREF oldText = osl::SetTextColor(dc, colors.text);
    // The flags equal those of the measuring call apart from DT_CALCRECT, so the caption breaks
    // its lines as measured and fits the gap.
    osl::DrawTextW(dc, text.IsEmpty() ? u"" : static_cast<const char16_t*>(text), text.GetLength(), &area,
                   format | osl::DT_WORDBREAK);
    // The device context belongs to the caller, so colours, mode and font are put back as they
    // were.
    osl::SetTextColor(dc, oldText);
    osl::SetBkMode(dc, oldMode);
    osl::SetBkColor(dc, oldBack);
    if (oldFont != nullptr)
        osl::SelectObject(dc, oldFont);
    return {};
}
