// Owner-drawn combo boxes: the parent measures the field and the list's
// rows once, and draws the field and each row on request.
#include "combo_internal.h"
#include "control_support_internal.h"
#include "osl/controls/combobox.h"
#include "osl/ui/dialog.h"
#include "osl/ui/message_loop.h"
#include "owner_draw_internal.h"

namespace osl::controls_detail {
namespace {

std::uintptr_t DataOf(const ComboState& s, int index) {
    if (index < 0 || index >= static_cast<int>(s.data.size()))
        return 0;
    return static_cast<std::uintptr_t>(s.data[static_cast<std::size_t>(index)]);
}

// The height the parent gives item `index`, or `fallback` when it gives none.
int Measure(HWND combo, HWND parent, int index, int fallback) {
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_COMBOBOX;
    measure.CtlID = static_cast<UINT>(GetDlgCtrlID(combo));
    measure.itemID = static_cast<UINT>(index);
    RECT client;
    GetClientRect(combo, &client);
    measure.itemWidth = static_cast<UINT>(client.right);
    measure.itemHeight = static_cast<UINT>(fallback);
    SendMessage(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    const auto height = static_cast<int>(measure.itemHeight);
    return height > 0 ? height : fallback;
}

}  // namespace

bool ComboOwnerDrawn(HWND combo) {
    return HasStyle(combo, CBS_OWNERDRAWFIXED);
}

bool ComboKeepsData(HWND combo) {
    return ComboOwnerDrawn(combo) && !HasStyle(combo, CBS_HASSTRINGS);
}

void MeasureComboItems(HWND combo, ComboState& s) {
    const HWND parent = GetParent(combo);
    if (!parent)
        return;
    s.fieldHeight = Measure(combo, parent, -1, kComboItemHeight);
    s.itemHeight = Measure(combo, parent, 0, kComboItemHeight);
}

void AskParentToDrawComboItem(HWND combo, HDC hdc, const ComboState& s, int index, const RECT& rect, UINT state) {
    SendDrawItem(combo,
                 OwnerDrawnItem{ODT_COMBOBOX, index, state, hdc, rect, DataOf(s, index < 0 ? s.selected : index)});
}

}  // namespace osl::controls_detail
