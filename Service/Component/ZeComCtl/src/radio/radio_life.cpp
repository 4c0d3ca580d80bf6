// The radio group's life and looks: creation (items built, the first row
// checked, the mark width taken from the system bitmap), refreshing and
// fonts, destruction, and the painting of its border and, while it has no
// items, its id.
#include <algorithm>

#include "osl/controls/controls.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/paint.h"
#include "radio/radio.h"
#include "ze_context.h"
#include "ze_helper_block.h"

namespace {
// Border codes of the component base.
enum BorderCode : int { kNone = 0, kFlat = 1, kRaised = 2, kSunken = 3 };

// The border painter's style for the component's border code.
int PainterStyle(int border) {
    // Codes outside the three listed, kNone among them, give style 0.
    switch (border) {
    case kFlat: return 1;
    case kRaised: return 3;
    case kSunken: return 4;
    default: return 0;
    }
}
}  // namespace

// The items are windows of their own and are invalidated one by one; the border lies on the
// parent, so the group's rectangle is invalidated there too. `erase` reaches the items only, the
// parent is always erased.
void Ze_Radio::Refresh(int erase) {
    if (IsInit() != 0 || GetRedraw() == 0)
        return;
    for (auto& item : m_items)
        item->Invalidate(erase);
    const osl::HWND parent = GetParentWnd();
    const osl::RECT rect = GetRect();
    if (parent != nullptr)
        osl::InvalidateRect(parent, &rect, osl::TRUE);
}

void Ze_Radio::ChangeFont() {
    // Made before the test, so the font is up to date even when the items cannot take it yet;
    // OnBeforeInit hands it to them later.
    MakeFont();
    if (IsInit() != 0 || GetRedraw() == 0)
        return;
    ApplyFont();
    Refresh(0);
}

Ze_Result Ze_Radio::OnBeforeInit() {
    // Has no effect while the init flag is set; the font, visibility and enabled state below are
    // applied regardless.
    PlaceItems();
    ApplyFont();
    for (auto& item : m_items) {
        item->Show(GetVisible());
        item->Enable(GetEnable());
    }
    return {};
}

Ze_Result Ze_Radio::CreateNativeWindow(int controlId, osl::HWND& window) {
    // Stays null, as the group is windowless. The control id and the font are set before any item
    // is built, because AddItem uses both.
    window = nullptr;
    m_controlId = controlId;
    // A windowless component gets no font from the base; its items use it.
    MakeFont();
    const Ze_XmlDOM& given = GetContentsDocument();
    // An empty document does not replace contents that were set earlier.
    if (given.Count() > 0)
        m_contents = given;
    if (IsDesignTime() != 0 || m_innerDataset.IsEmpty())
        return HasContents() ? BuildItems() : Ze_Result();
    BindColumns(m_innerDataset);
    Ze_Result built = BuildItems();
    // Only negative codes stop here; a positive one goes on with whatever items were built.
    if (built.GetLastCode() < 0)
        return built;
    if (!m_value.ToString().IsEmpty()) {
        const int wasInit = IsInit();
        // SetValue and SetIndex merely store while the init flag is set, so it is lowered for the
        // call that has to check an item and then restored.
        SetInit(0);
        (void)SetValue(m_value);
        SetInit(wasInit);
    } else {
        const int wasInit = IsInit();
        SetInit(0);
        // An index of -1, nothing chosen yet, becomes 0. If row 0 made no item, nothing gets
        // checked.
        SetIndex(std::max(m_index, 0));
        SetInit(wasInit);
    }
    return built;
}

Ze_Result Ze_Radio::OnAfterCreate() {
    // If the bitmap cannot be loaded or measured, m_markWidth keeps its default of 20. Later
    // layouts use the width found here.
    const osl::HBITMAP mark = osl::LoadBitmap(nullptr, osl::OBM_RADIOMARK);
    if (mark != nullptr) {
        osl::BITMAP info{};
        if (osl::GetObject(mark, sizeof(info), &info) > 0 && info.bmWidth > 0)
            m_markWidth = static_cast<int>(info.bmWidth);
        osl::DeleteObject(mark);
    }
    const osl::HWND parent = GetParentWnd();
    if (parent != nullptr)
        osl::InvalidateRect(parent, nullptr, osl::TRUE);
    return {};
}

Ze_Result Ze_Radio::DestroyComponent() {
    UnbindColumns(m_innerDataset);
    DestroyItems();
    return Ze_ComponentImpl<Ze_Radio>::DestroyComponent();
}

Ze_Result Ze_Radio::OnDraw(osl::HDC hdc, int dx, int dy) {
    // A hidden group is still drawn at design time.
    if (IsDesignTime() == 0 && GetVisible() == 0)
        return {};
    osl::RECT rect = GetRect();
    // Shifts the rectangle into the target's coordinates: left 120 with dx 100 is drawn at 20.
    rect.left -= dx;
    rect.right -= dx;
    rect.top -= dy;
    rect.bottom -= dy;
    if (m_items.empty()) {
        const osl::HBRUSH back = osl::CreateSolidBrush(static_cast<osl::COLORREF>(GetRealBKColor()));
        osl::FillRect(hdc, &rect, back);
        osl::DeleteObject(back);
        const osl::COLORREF oldText = osl::SetTextColor(hdc, static_cast<osl::COLORREF>(GetRealColor()));
        const int oldMode = osl::SetBkMode(hdc, osl::TRANSPARENT);
        const Ze_WString& id = GetComponentId();
        osl::DrawText(hdc, id.IsEmpty() ? u"" : static_cast<const char16_t*>(id), id.GetLength(), &rect,
                      osl::DT_CENTER | osl::DT_VCENTER | osl::DT_SINGLELINE | osl::DT_NOPREFIX);
        // The device context belongs to the caller, so its mode and text colour are put back.
        osl::SetBkMode(hdc, oldMode);
        osl::SetTextColor(hdc, oldText);
    }
    // Drawn last, so that the background fill does not cover it.
    if (GetBorder() != kNone)
        ZeDrawBorder(hdc, rect, PainterStyle(GetBorder()));
    return {};
}
