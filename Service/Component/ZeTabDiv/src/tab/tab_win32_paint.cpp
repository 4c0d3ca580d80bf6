// The tab control's own painting: the frame around the pages and every tab
// item, the selected one last; the same item painter serves the owner-draw
// requests the parent reflects back. Here the window gathers what the
// painter needs of an item: rectangles, label, state, picture and colours.
#include "osl/controls/tab.h"
#include "osl/ui/dialog.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/metrics.h"
#include "osl/ui/paint.h"
#include "tab/tab.h"
#include "tab/tab_win32.h"
#include "ze_context.h"

namespace {

constexpr int kLabelCapacity = 63;
// Unselected tabs are drawn this much shorter, the selected one this much
// taller at both ends.
constexpr int kRowStep = 2;

// A colour that names a system colour (its index with the system-colour
// flag) as the colour itself.
osl::COLORREF Resolved(osl::COLORREF colour) {
    // The value -1 has every bit set and so would pass the flag test alone; the second test hands
    // it through unchanged instead of looking it up as a system colour.
    if ((colour & osl::SYS_COLOR_INDEX_FLAG) != 0 && colour != static_cast<osl::COLORREF>(-1))
        return osl::GetSysColor(static_cast<int>(colour));
    return colour;
}

bool Contains(const osl::RECT& r, osl::POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

// The colours are worked out anew for each item painted, so a changed system or form colour shows
// at the next repaint without any cached copy to refresh.
Ze_TabItemColours Ze_TabWin32::ItemColours() {
    const osl::COLORREF buttonText = osl::GetSysColor(osl::COLOR_BTNTEXT);
    Ze_TabItemColours colours;
    colours.selectedText = m_selTextColorSet ? Resolved(m_selTextColor) : buttonText;
    const auto own = static_cast<osl::COLORREF>(m_owner.GetRealColor());
    // Black counts as no colour of the tab's own.
    colours.normalText = own != 0 && own != static_cast<osl::COLORREF>(-1) ? Resolved(own) : buttonText;
    colours.hoverText = Resolved(m_hoverTextColor);
    const auto tabBack = Resolved(static_cast<osl::COLORREF>(m_owner.GetRealBKColor()));
    colours.normalFill = tabBack;
    const osl::COLORREF selectedBack = m_owner.GetBKSelColor();
    // The comparison uses the raw value, before Resolved: afterwards the default could not be told
    // from an explicit colour that happens to equal the menu colour. The default makes the
    // selected tab share the fill of the others.
    const bool defaultSelectedBack = selectedBack == (osl::SYS_COLOR_INDEX_FLAG | osl::COLOR_MENU);
    colours.selectedFill = defaultSelectedBack ? tabBack : Resolved(selectedBack);
    Ze_Context* context = m_owner.GetContext();
    Ze_Component* form = context != nullptr ? context->GetForm() : nullptr;
    colours.rowBackground = form != nullptr ? Resolved(static_cast<osl::COLORREF>(form->GetRealBKColor()))
                                            : osl::GetSysColor(osl::COLOR_BTNFACE);
    return colours;
}

// The bitmap belongs to the caller, which must give it back through the context's DestroyBitmap as
// PaintItem does. The id list may be shorter than the row of tabs; an index past its end simply
// has no picture.
osl::HBITMAP Ze_TabWin32::ItemBitmap(int index) {
    if (index < 0 || index >= static_cast<int>(m_imageIds.size()))
        return nullptr;
    const Ze_WString& id = m_imageIds[static_cast<std::size_t>(index)];
    // An empty id (one a page wrote) counts as no image as "NULL" does.
    if (id.IsEmpty() || id.CompareNoCase(kNoImage) == 0)
        return nullptr;
    return m_owner.CreateTabBitmap(id);
}

// Both Paint and the reflected owner-draw requests come through here. From the record only the
// item index, the rectangle to draw in and the device context are used; the rest is asked of the
// control and the owner, so itemState has no influence on the result.
void Ze_TabWin32::PaintItem(const osl::DRAWITEMSTRUCT& record) {
    const auto index = static_cast<int>(record.itemID);
    if (index < 0)
        return;
    const bool selected = index == static_cast<int>(osl::SendMessage(m_window, osl::TCM_GETCURSEL, 0, 0));
    // The buffer has one element more than the control is told of, and starts zeroed, so the label
    // stays terminated even if all 63 characters are filled. Longer labels are cut.
    char16_t label[kLabelCapacity + 1] = {};
    osl::TCITEMW item;
    item.mask = osl::TCIF_TEXT | osl::TCIF_IMAGE | osl::TCIF_PARAM;
    item.pszText = label;
    item.cchTextMax = kLabelCapacity;
    if (osl::SendMessage(m_window, osl::TCM_GETITEMW, static_cast<osl::WPARAM>(index),
                         reinterpret_cast<osl::LPARAM>(&item)) == 0)
        return;

    Ze_TabItemPicture picture;
    picture.drawn = record.rcItem;
    (void)GetItemRect(index, picture.item);
    const int count = GetItemCount();
    (void)GetItemRect(count - 1, picture.lastItem);
    (void)osl::GetClientRect(m_window, &picture.client);
    // TCM_ADJUSTRECT with FALSE turns a window rectangle into the display area in place, so the
    // client rectangle has to be copied in first.
    picture.display = picture.client;
    (void)osl::SendMessage(m_window, osl::TCM_ADJUSTRECT, osl::FALSE, reinterpret_cast<osl::LPARAM>(&picture.display));
    picture.first = index == 0;
    picture.last = index == count - 1;
    picture.label = label;
    picture.fixedImage = m_owner.GetFixedImage() == 1;
    picture.selectedFont = selected ? m_owner.GetSelectedTabFont() : nullptr;

    osl::POINT cursor{};
    (void)osl::GetCursorPos(&cursor);
    (void)osl::ScreenToClient(m_window, &cursor);
    // Recording comes before the state is chosen, since the state asks whether this item is the
    // hover item. With Index() at -1 and the cursor over unselected tab 2, Record(2) makes the
    // comparison true and this same paint already shows the hover state, provided tracking is on.
    const bool cursorOver = Contains(picture.item, cursor);
    if (cursorOver)
        m_hover.Record(index);
    picture.state = Ze_TabItemStateOf(selected, m_hover.IsOn(), m_hover.Index() == index, cursorOver);

    picture.strip = ItemBitmap(index);
    // The strip made for this paint must outlive the painter's call and is released straight after
    // it, so every path past ItemBitmap has to reach the release below.
    Ze_PaintTabItem(record.hDC, picture, ItemColours());
    if (picture.strip != nullptr)
        m_owner.GetContext()->DestroyBitmap(picture.strip);
}

void Ze_TabWin32::Paint() {
    if (m_owner.GetTabImageWidth() <= 0 && m_owner.GetTabImageHeight() <= 0)
        (void)CallSystem(osl::WM_PAINT, 0, 0);
    osl::PAINTSTRUCT paint{};
    const osl::HDC hdc = osl::BeginPaint(m_window, &paint);
    if (hdc == nullptr)
        return;
    // BeginPaint supplies a context with the default font, so the control's own font is selected
    // for the labels. The previous one goes back in before EndPaint.
    const osl::HGDIOBJ oldFont =
        osl::SelectObject(hdc, reinterpret_cast<osl::HGDIOBJ>(osl::SendMessage(m_window, osl::WM_GETFONT, 0, 0)));
    // The record is filled as an owner-draw request would be, which lets PaintItem serve both
    // callers. Only itemID, itemState and rcItem change from item to item.
    osl::DRAWITEMSTRUCT record;
    record.CtlType = osl::ODT_TAB;
    record.CtlID = static_cast<osl::UINT>(osl::GetDlgCtrlID(m_window));
    record.itemAction = osl::ODA_DRAWENTIRE;
    record.hwndItem = m_window;
    record.hDC = hdc;

    osl::RECT frame{};
    (void)osl::GetClientRect(m_window, &frame);
    osl::RECT display = frame;
    (void)osl::SendMessage(m_window, osl::TCM_ADJUSTRECT, osl::FALSE, reinterpret_cast<osl::LPARAM>(&display));
    // The frame starts two pixels above the display area: with display.top at 24 it begins at 22.
    // It is painted before the tabs, so they cover its top edge where they reach it.
    frame.top = display.top - kRowStep;
    Ze_PaintTabBodyFrame(hdc, frame, osl::GetSysColor(osl::COLOR_BTNFACE));

    const int count = GetItemCount();
    const auto current = static_cast<int>(osl::SendMessage(m_window, osl::TCM_GETCURSEL, 0, 0));
    const int selected = current < 0 ? 0 : current;
    // Going from right to left, a tab is painted over its right-hand neighbour where the two
    // touch. The selected tab is skipped here because its enlarged rectangle must end up on top of
    // both neighbours.
    for (int i = count - 1; i >= 0; --i) {
        if (i == selected)
            continue;
        record.itemID = static_cast<osl::UINT>(i);
        record.itemState = 0;
        (void)GetItemRect(i, record.rcItem);
        // For an item from 2 to 22 an unselected tab is drawn from 2 to 20, the selected one from
        // 0 to 24.
        record.rcItem.bottom -= kRowStep;
        PaintItem(record);
    }
    // Without this test an empty control would go on to paint item 0, since selected is 0 when
    // nothing is current.
    if (count > 0) {
        record.itemID = static_cast<osl::UINT>(selected);
        record.itemState = osl::ODS_SELECTED;
        (void)GetItemRect(selected, record.rcItem);
        record.rcItem.top -= kRowStep;
        record.rcItem.bottom += kRowStep;
        PaintItem(record);
    }
    (void)osl::SelectObject(hdc, oldFont);
    (void)osl::EndPaint(m_window, &paint);
}
