// The item binding's rules: name writes and registrations, loading the
// items, selecting by value or index, reading the selection's code and
// text, and the dataset events that reload.
#include "shared/item_binding.h"

#include "ze_component_codes.h"
#include "ze_component_tables.h"
#include "ze_context.h"
#include "ze_datasetcomp.h"

namespace {
// Keeps a selection control's list, index, Value and selected text in step with the rows of a
// dataset. Name writes and dataset events lead to LoadItems, which refills the list, notes the
// record behind each item and then restores the selection. Setting Value searches the code column
// and drives the index; setting the index works the other way and reads Value from the record.
// While the owner initialises, the setters only store. Item numbers and row numbers can drift
// apart between fills, so ItemOfRow and SelectedRow convert between them.
bool Failed(const Ze_Result& result) {
    return result.GetLastCode() != 0;
}
}  // namespace

Ze_DatasetComp* Ze_ItemBinding::FindInnerDataset() const {
    Ze_Context* context = m_owner.GetContext();
    return context != nullptr ? context->GetDatasetComp(m_inner) : nullptr;
}

Ze_Result Ze_ItemBinding::AddMissingDataset(Ze_Result& result) const {
    result.AddMsg(ze_ErrNoDataset, m_inner);
    return result;
}

void Ze_ItemBinding::AddMissingColumn(Ze_Result& result, const Ze_WString& column) const {
    result.AddMsg(ze_ErrNoColumn, m_inner, column);
}

Ze_DatasetComp* Ze_ItemBinding::ResolveDataset(Ze_WString& code, Ze_WString& data, Ze_Result& result) const {
    result = ResolveColumns(code, data);
    if (Failed(result))
        return nullptr;
    Ze_DatasetComp* dataset = FindInnerDataset();
    if (dataset == nullptr)
        AddMissingDataset(result);
    return dataset;
}

bool Ze_ItemBinding::IsInner(const char16_t* datasetId) const {
    // An empty inner name matches no dataset, so an unbound control ignores the dataset events.
    return datasetId != nullptr && !m_inner.IsEmpty() && m_inner.CompareNoCase(datasetId) == 0;
}

Ze_Result Ze_ItemBinding::WriteInnerDataset(const Ze_WString& name) {
    if (!m_inner.IsEmpty() && m_inner.CompareNoCase(name) == 0)
        return {};
    if (m_owner.IsInit() != 0) {
        m_inner = name;
        return {};
    }
    (void)m_owner.DeleteBind(m_inner, nullptr, nullptr);
    // The name changes only after the old one was handed to DeleteBind; the other way round, the
    // old registrations would be left behind.
    m_inner = name;
    if (!m_inner.IsEmpty()) {
        (void)m_owner.AddBind(m_inner, m_code, nullptr);
        (void)m_owner.AddBind(m_inner, m_data, nullptr);
    }
    // An emptied name comes through here too: LoadItems then clears the items and fills none.
    return LoadItems(1);
}

// The field is m_code or m_data itself, passed by reference, so it must keep the old column name
// until DeleteBind has used it.
Ze_Result Ze_ItemBinding::WriteColumn(Ze_WString& field, const Ze_WString& name) {
    if (!field.IsEmpty() && field.CompareNoCase(name) == 0)
        return {};
    if (m_owner.IsInit() != 0) {
        field = name;
        return {};
    }
    (void)m_owner.DeleteBind(m_inner, field, nullptr);
    field = name;
    if (!field.IsEmpty())
        (void)m_owner.AddBind(m_inner, field, nullptr);
    return LoadItems(1);
}

Ze_Result Ze_ItemBinding::Register() {
    Ze_Result result;
    if (m_inner.IsEmpty())
        return result;
    if (!m_code.IsEmpty())
        result = m_owner.AddBind(m_inner, m_code, nullptr);
    // The data column is skipped after a failed code column, which keeps the first failure as the
    // answer.
    if (!Failed(result) && !m_data.IsEmpty())
        result = m_owner.AddBind(m_inner, m_data, nullptr);
    return result;
}

Ze_Result Ze_ItemBinding::Unregister() {
    Ze_Result result;
    for (const Ze_WString* column : {&m_code, &m_data})
        if (!column->IsEmpty())
            result.Set(m_owner.DeleteBind(m_inner, *column, nullptr));
    return result;
}

// Unregister needs the names to find the registrations, so it has to run before they are emptied.
void Ze_ItemBinding::ForgetNames() {
    (void)Unregister();
    m_inner.Empty();
    m_code.Empty();
    m_data.Empty();
}

Ze_Result Ze_ItemBinding::ResolveColumns(Ze_WString& code, Ze_WString& data) const {
    code = m_code;
    data = m_data;
    Ze_Result result;
    if (code.IsEmpty() && data.IsEmpty()) {
        result.AddMsg(ze_WarnNoItemColumns, m_owner.GetID());
        return result;
    }
    // One named column fills in for the other: code "CD" with no data column gives "CD" for both.
    if (data.IsEmpty())
        data = code;
    else if (code.IsEmpty())
        code = data;
    return result;
}

void Ze_ItemBinding::SelectIndex(int index) {
    if (m_list != nullptr)
        m_list->SetCurSel(index);
}

int Ze_ItemBinding::ItemOfRow(Ze_DatasetComp& dataset, int row) const {
    Ze_Dataset* rows = dataset.GetDataset();
    // Until records are noted, an item number and its row number are taken as the same.
    if (m_records.Count() == 0 || rows == nullptr)
        return row;
    return m_records.ItemOf(*rows, row);
}

int Ze_ItemBinding::SelectedRow(const Ze_DatasetComp& dataset) const {
    const Ze_Dataset* rows = dataset.GetDataset();
    if (m_records.Count() == 0 || rows == nullptr)
        return m_index;
    return m_records.RowOf(*rows, m_index);
}

// Runs in a fixed order: remember the picked row, clear, refill, restore the index, then bring
// Value in line. Does nothing while the owner initialises. Any reload value other than 1 leaves
// the items alone and only selects m_index again.
Ze_Result Ze_ItemBinding::LoadItems(int reload) {
    if (m_owner.IsInit() != 0)
        return {};
    if (m_list != nullptr)
        m_list->SetRedraw(0);
    const auto resumeDrawing = [this] {
        // Drawing comes back only if the owner's own Redraw is on, so a reload does not override a
        // script that turned it off.
        if (m_list != nullptr && m_owner.GetRedraw() != 0)
            m_list->SetRedraw(1);
    };
    Ze_Result result;
    Ze_DatasetComp* dataset = nullptr;
    Ze_WString code;
    Ze_WString data;
    // A refill after the items' dataset changed selects the picked record
    // where it stands now, or nothing once it went.
    Ze_DatasetComp* before = reload == 1 && m_index >= 0 && m_records.Count() > 0 ? FindInnerDataset() : nullptr;
    // Has to be read before m_records is cleared below, since the old records are what turn
    // m_index into a current row.
    const int pickedRow = before != nullptr ? SelectedRow(*before) : -1;
    if (reload == 1) {
        if (m_list != nullptr)
            m_list->ResetContent();
        ItemsCleared();
        m_records.Clear();
        if (!m_inner.IsEmpty()) {
            result = ResolveColumns(code, data);
            if (Failed(result)) {
                resumeDrawing();
                return result;
            }
            dataset = FindInnerDataset();
            if (dataset == nullptr)
                AddMissingDataset(result);
            else if (FillsItems()) {
                for (int row = 0; row < dataset->RowCount(); ++row) {
                    // The columns are checked inside the loop, so a dataset without rows reports
                    // no missing column.
                    if (dataset->IsColumn(code) == 0) {
                        AddMissingColumn(result, code);
                        break;
                    }
                    if (dataset->IsColumn(data) == 0) {
                        AddMissingColumn(result, data);
                        break;
                    }
                    Ze_WString text = dataset->GetColumn(row, data).ToString();
                    // A row with an empty cell still makes an item; the list and the ItemAdded
                    // hook both get a single space for it.
                    if (text.IsEmpty())
                        text = u" ";
                    if (m_list != nullptr)
                        m_list->AddString(text);
                    ItemAdded(text);
                }
                m_records.Fill(dataset->GetDataset());
            }
        }
    }
    // Items were just added in row order, so the row found earlier is also the new item number: if
    // item 3's record now stands at row 5, the index becomes 5. If the dataset can no longer be
    // found, the index becomes -1.
    if (before != nullptr)
        m_index = dataset == before ? pickedRow : -1;
    resumeDrawing();
    SelectIndex(m_index);
    // Only a refill sets dataset, so a plain re-selection ends with the SelectIndex above and
    // leaves Value alone.
    if (dataset != nullptr) {
        // A Value stored while initialising comes first, ahead of the index and of the dataset's
        // current row.
        if (m_valuePending == 1) {
            result = SelectByValue();
        } else if (m_index >= 0 || m_value.ToString().IsEmpty()) {
            // The picked record's code, or with no value yet the current
            // row's.
            const int row = m_index >= 0 ? SelectedRow(*dataset) : dataset->GetRowPosition();
            // If the code equals the present non-empty Value, SetValue returns at once, so the
            // restored index stands even where several rows share that code.
            if (row >= 0)
                (void)SetValue(dataset->GetColumn(row, code));
        } else if (reload == 1) {
            // A value that matched no item stays, and selects the new item
            // that bears it, if any.
            result = SelectByValue();
        }
    }
    ItemsLoaded();
    return result;
}

Ze_Result Ze_ItemBinding::SelectByValue() {
    Ze_Result result;
    if (m_inner.IsEmpty() || !FillsItems())
        return result;
    Ze_WString code;
    Ze_WString data;
    int found = -1;
    Ze_DatasetComp* dataset = nullptr;
    // The order decides which message appears when the columns are unnamed and the dataset is
    // missing too: the column warning if columns are resolved first, the missing dataset
    // otherwise.
    if (m_resolveFirst) {
        result = ResolveColumns(code, data);
        if (Failed(result))
            return result;
        dataset = FindInnerDataset();
    } else {
        dataset = FindInnerDataset();
        if (dataset != nullptr) {
            result = ResolveColumns(code, data);
            if (Failed(result))
                return result;
        }
    }
    const Ze_WString wanted = m_value.ToString();
    if (dataset == nullptr) {
        AddMissingDataset(result);
    } else {
        for (int row = 0; row < dataset->RowCount(); ++row) {
            if (dataset->IsColumn(code) == 0) {
                AddMissingColumn(result, code);
                return result;
            }
            // The first matching row wins: with codes "01", "02", "02", a Value of "02" finds row
            // 1. The row is then turned into an item number.
            if (dataset->GetColumn(row, code).ToString().Compare(wanted) == 0) {
                found = ItemOfRow(*dataset, row);
                break;
            }
        }
    }
    // When the hook shows the value itself, the index becomes -1 and the list's own selection is
    // not touched. An empty Value never gets here and clears the selection below.
    if (found == -1 && !wanted.IsEmpty() && ShowUnmatchedValue(wanted)) {
        m_index = -1;
        return result;
    }
    m_index = found;
    SelectIndex(m_index);
    return result;
}

Ze_Result Ze_ItemBinding::SetValue(const Ze_Variant& value) {
    // An empty present Value never counts as equal, so writing an empty value over it still runs
    // the selection.
    if (!m_value.ToString().IsEmpty() && m_value.Compare(value) == 0)
        return {};
    m_value = value;
    // Stays 1 until SelectByValue has run below; during initialisation the function returns first,
    // and LoadItems picks the value up through this flag.
    m_valuePending = 1;
    Ze_Result result;
    if (m_owner.IsInit() != 0)
        return result;
    result = m_owner.FireOnRequestEdit(ZE_PROP_VALUE);
    if (!Failed(result)) {
        result = SelectByValue();
        m_valuePending = 0;
    } else {
        result.AddMsg(ze_ErrCantChangeValue, m_owner.GetID());
    }
    return result;
}

Ze_Result Ze_ItemBinding::SetIndex(int index) {
    if (m_owner.IsInit() != 0) {
        m_index = index;
        return {};
    }
    if (index == m_index)
        return {};
    m_index = index;
    SelectIndex(index);
    // The index is read back from the list, so what the list really selected replaces the number
    // asked for; without a list it becomes -1.
    return UpdateFromSelection();
}

Ze_Result Ze_ItemBinding::UpdateFromSelection() {
    Ze_Result result;
    m_index = m_list != nullptr ? m_list->GetCurSel() : -1;
    // With nothing selected, Value and the selected text keep what they held.
    if (m_inner.IsEmpty() || m_index < 0)
        return result;
    Ze_WString code;
    Ze_WString data;
    Ze_DatasetComp* dataset = ResolveDataset(code, data, result);
    if (dataset == nullptr)
        return result;
    if (dataset->IsColumn(code) == 0) {
        AddMissingColumn(result, code);
        return result;
    }
    const int row = SelectedRow(*dataset);
    if (row < 0)
        return result;
    const Ze_Variant cell = dataset->GetColumn(row, code);
    // The event fires before m_value is updated, so Value still gives the old code during it while
    // the cell carries the new one. The event's result is returned but does not stop the update.
    result = m_owner.FireOnChanged(ZE_PROP_VALUE, &cell);
    m_value = cell;
    if (dataset->IsColumn(data) == 0) {
        AddMissingColumn(result, data);
        return result;
    }
    if (!data.IsEmpty())
        m_selectedText = dataset->GetColumn(row, data).ToString();
    return result;
}

// With no inner dataset, or when names or dataset cannot be resolved, out is left as the caller
// passed it; a missing code column empties it.
Ze_Result Ze_ItemBinding::CellAtIndex(Ze_Variant& out, bool codeCell, const Ze_Variant& unselected) const {
    Ze_Result result;
    if (m_inner.IsEmpty())
        return result;
    Ze_WString code;
    Ze_WString data;
    Ze_DatasetComp* dataset = ResolveDataset(code, data, result);
    if (dataset == nullptr)
        return result;
    if (dataset->IsColumn(code) != 0) {
        // SelectedRow also gives -1 when the item's record is gone, and that is answered like no
        // selection.
        const int row = m_index >= 0 ? SelectedRow(*dataset) : -1;
        out = row >= 0 ? dataset->GetColumn(row, codeCell ? code : data) : unselected;
    } else {
        AddMissingColumn(result, code);
        out = Ze_Variant();
    }
    return result;
}

Ze_Result Ze_ItemBinding::TextAtIndex(Ze_Variant& out) const {
    return CellAtIndex(out, false, Ze_Variant());
}

Ze_Result Ze_ItemBinding::CodeAtIndex(Ze_Variant& out, bool editable) const {
    return CellAtIndex(out, true, editable ? m_value : Ze_Variant());
}

// Takes Value and the selected text as they stand now, so UpdateFromSelection has to run first for
// them to describe the new pick.
Ze_VariantList Ze_ItemBinding::ChangeArgs(int oldIndex, int newIndex) const {
    Ze_VariantList args;
    args.Add(m_value);
    args.Add(Ze_Variant(m_selectedText));
    args.Add(Ze_Variant(oldIndex));
    args.Add(Ze_Variant(newIndex));
    return args;
}

Ze_Result Ze_ItemBinding::OnLoadCompleted(const char16_t* datasetId) {
    return IsInner(datasetId) ? LoadItems(1) : Ze_Result();
}

Ze_Result Ze_ItemBinding::OnColumnChanged(const char16_t* datasetId, const char16_t* columnId,
                                          const Ze_Variant* oldValue, const Ze_Variant* newValue) {
    if (!IsInner(datasetId) || oldValue == nullptr || newValue == nullptr || columnId == nullptr)
        return {};
    // The two values are compared as text, so a change of type alone, such as the number 5
    // becoming the string "5", causes no reload.
    if (oldValue->ToString().Compare(newValue->ToString()) == 0)
        return {};
    // Only the code and data columns feed the items, so edits to other columns are ignored.
    if (m_code.CompareNoCase(columnId) != 0 && m_data.CompareNoCase(columnId) != 0)
        return {};
    return LoadItems(1);
}

Ze_Result Ze_ItemBinding::OnRowsChanged(const char16_t* datasetId) {
    return IsInner(datasetId) ? LoadItems(1) : Ze_Result();
}
