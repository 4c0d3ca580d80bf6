// The popup menu a form's script shows over a component: built from the
// rows of one of the form's datasets, tracked at a point of the
// component's window, and the chosen command handed to a function of the
// form's script. Anything missing ends the call quietly, as the script
// built-in that calls it reports nothing.
#include <array>
#include <vector>

#include "osl/ui/window.h"
#include "popup_menu_builder.h"
#include "ze_component.h"
#include "ze_exprdataset.h"
#include "ze_win32container.h"

namespace {

constexpr char16_t kCheckedStatus[] = u"Check";

Ze_Component* HeldComponent(const Ze_Variant& object) {
    const Ze_VarObject* held = object.vt == ZE_VT_OBJECT ? object.GetConstObject() : nullptr;
    return held != nullptr ? dynamic_cast<Ze_Component*>(held->GetLiveObject()) : nullptr;
}

// Empty names are allowed; every other name must be a column.
bool AreColumns(const Ze_ExprDataset& dataset, const std::array<const Ze_WString*, 5>& names) {
    for (const Ze_WString* name : names) {
        if (!name->IsEmpty() && dataset.IsColumn(*name) == 0)
            return false;
    }
    return true;
}

std::vector<ze_win32::PopupMenuRow> MenuRows(const Ze_ExprDataset& dataset, const Ze_WString& levelColumn,
                                             const Ze_WString& menuIdColumn, const Ze_WString& textColumn,
                                             const Ze_WString& statusColumn) {
    std::vector<ze_win32::PopupMenuRow> rows;
    const int count = dataset.GetRowCount();
    rows.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int row = 0; row < count; ++row) {
        ze_win32::PopupMenuRow item;
        item.level = dataset.GetColumn(row, levelColumn).ToInteger();
        item.id = static_cast<osl::UINT>(dataset.GetColumn(row, menuIdColumn).ToInteger());
        item.text = dataset.GetColumn(row, textColumn).ToString();
        item.checked = dataset.GetColumn(row, statusColumn).ToString().CompareNoCase(kCheckedStatus) == 0;
        rows.push_back(std::move(item));
    }
    return rows;
}

}  // namespace

void Ze_Win32Container::TrackPopupMenu(const Ze_WString& datasetId, const Ze_WString& levelColumn,
                                       const Ze_WString& menuIdColumn, const Ze_WString& textColumn,
                                       const Ze_WString& statusColumn, const Ze_WString& imageColumn, int x, int y,
                                       const Ze_WString& callback, const Ze_Variant& object, int row, int cell) {
    Ze_Component* component = HeldComponent(object);
    const Ze_ExprDataset* dataset = component != nullptr ? GetDataset(datasetId) : nullptr;
    if (dataset == nullptr ||
        !AreColumns(*dataset, {&levelColumn, &menuIdColumn, &textColumn, &statusColumn, &imageColumn}))
        return;
    const std::vector<ze_win32::PopupMenuRow> rows =
        MenuRows(*dataset, levelColumn, menuIdColumn, textColumn, statusColumn);
    if (rows.empty())
        return;
    const ze_win32::OwnedMenu menu = ze_win32::BuildPopupMenu(rows);
    auto* window = static_cast<osl::HWND>(const_cast<void*>(component->GetHandle()));
    osl::POINT at{x, y};
    if (window != nullptr)
        (void)osl::ClientToScreen(window, &at);
    const int chosen = osl::TrackPopupMenuEx(menu.get(), osl::TPM_LEFTALIGN | osl::TPM_TOPALIGN | osl::TPM_RETURNCMD,
                                             at.x, at.y, window, nullptr);
    if (chosen == 0 || GetScript() == nullptr || GetScript()->GetFunc(callback) == nullptr)
        return;
    Ze_VariantList args;
    args.Add(object);
    args.Add(Ze_Variant(chosen));
    args.Add(Ze_Variant(row));
    args.Add(Ze_Variant(cell));
    Ze_Variant ignored;
    (void)GetScript()->ExecFunc(callback, &args, ignored);
}
