// The radio group's value and index: checking the first item of a code,
// INDEX naming an item's index (its contents position or dataset row, so
// a row without text never shifts the rows after it), the inner dataset's
// registrations when the item source changes, and the rebuilds that follow
// the inner dataset's events.
#include <algorithm>

#include "control_events.h"
#include "radio/radio.h"
#include "ze_component_codes.h"

namespace {
// A null name matches nothing, not even an empty one.
bool SameNoCase(const char16_t* a, const Ze_WString& b) {
    return a != nullptr && b.CompareNoCase(a) == 0;
}
}  // namespace

Ze_Result Ze_Radio::SetValue(const Ze_Variant& value) {
    // Stored before any test, so a value that no item has yet, or one set during init, can still
    // be checked by a later Recheck.
    m_value = value;
    // Set at the start and after a refused change: the next call brings the items' enabled state
    // back in line with the group's once.
    if (m_resync) {
        for (auto& item : m_items)
            item->Enable(GetEnable());
        m_resync = false;
    }
    if (IsInit() != 0)
        return {};
    const Ze_WString wanted = value.ToString();
    // Codes are compared as text, and the first match wins when several items share a code.
    const auto found = std::find_if(m_items.begin(), m_items.end(), [&](const auto& item) {
        return item->data.code.ToString().Compare(wanted.IsEmpty() ? u"" : static_cast<const char16_t*>(wanted)) == 0;
    });
    // The old item is found through m_index, so this has to come before m_index is overwritten
    // below.
    const auto checked =
        std::find_if(m_items.begin(), m_items.end(), [&](const auto& item) { return item->data.index == m_index; });
    if (checked != m_items.end())
        (*checked)->SetCheck(0);
    if (found == m_items.end())
        return {};
    Ze_Result asked = FireOnRequestEdit(ZE_PROP_VALUE);
    if (asked.GetLastCode() != 0) {
        for (auto& item : m_items)
            item->Enable(GetEnable());
        m_resync = true;
        asked.AddMsg(ze_ErrCantChangeValue, GetComponentId());
        return asked;
    }
    (*found)->SetCheck(1);
    m_index = (*found)->data.index;
    return {};
}

// Goes through SetValue, so m_value and the edit request follow an index change as well. An index
// that no item has, such as a row without text, changes nothing.
void Ze_Radio::SetIndex(int index) {
    if (IsInit() != 0) {
        m_index = index;
        return;
    }
    for (auto& item : m_items) {
        if (item->data.index == index) {
            (void)SetValue(item->data.code);
            return;
        }
    }
}

// Looking the value up by its code lets the choice follow its row: if "B" was in row 1 and a row
// is inserted above it, m_index becomes 2.
void Ze_Radio::Recheck(int index) {
    if (!m_value.ToString().IsEmpty())
        (void)SetValue(m_value);
    else
        SetIndex(std::max(index, 0));
}

// The rebuild makes new windows, so the check has to be set again afterwards. Build errors are
// reported here because the callers do not get them back.
void Ze_Radio::RebuildFromDataset(int index) {
    ZeControlReport(*this, BuildItems());
    Recheck(index);
}

void Ze_Radio::BindColumns(const Ze_WString& dataset) {
    if (dataset.IsEmpty())
        return;
    for (const Ze_WString* column : {&m_codeColumn, &m_dataColumn})
        if (!column->IsEmpty())
            (void)AddBind(dataset, *column, nullptr);
}

// Must run while the fields still hold the names that BindColumns registered.
void Ze_Radio::UnbindColumns(const Ze_WString& dataset) {
    if (dataset.IsEmpty())
        return;
    for (const Ze_WString* column : {&m_codeColumn, &m_dataColumn})
        if (!column->IsEmpty())
            (void)DeleteBind(dataset, *column, nullptr);
}

Ze_Result Ze_Radio::ChangeSource(int id, const Ze_Variant& value) {
    // `id` is 0 for the dataset, 1 for the code column and anything else for the text column.
    Ze_WString& field = id == 0 ? m_innerDataset : (id == 1 ? m_codeColumn : m_dataColumn);
    const Ze_WString text = value.ToString();
    // A name that differs only in case is no change. An empty field passes on even when the new
    // text is empty too.
    if (!field.IsEmpty() && field.CompareNoCase(text.IsEmpty() ? u"" : static_cast<const char16_t*>(text)) == 0)
        return {};
    // At design time the dataset and the text column are only stored, while a code column goes on
    // to the rebuild unless init is running.
    const bool designOnly = IsDesignTime() != 0 && id != 1;
    // During init nothing is bound here; CreateNativeWindow binds the stored names.
    if (designOnly || IsInit() != 0) {
        field = text;
        return {};
    }
    if (id == 0) {
        // The old dataset's bindings are removed before the field changes, as the old name is
        // needed for that.
        UnbindColumns(m_innerDataset);
        field = text;
        BindColumns(m_innerDataset);
    } else {
        if (!m_innerDataset.IsEmpty() && !field.IsEmpty())
            (void)DeleteBind(m_innerDataset, field, nullptr);
        field = text;
        if (!m_innerDataset.IsEmpty() && !field.IsEmpty())
            (void)AddBind(m_innerDataset, field, nullptr);
    }
    RebuildFromDataset(m_index);
    return {};
}

Ze_Result Ze_Radio::OnLoadCompleted(const char16_t* datasetId, int, const char16_t*, int) {
    // An event from another dataset rebuilds only a group that has contents.
    if (!SameNoCase(datasetId, m_innerDataset))
        return HasContents() ? BuildItems() : Ze_Result();
    RebuildFromDataset(m_index);
    return {};
}

Ze_Result Ze_Radio::OnRowInserted(const char16_t* datasetId, int row, int) {
    if (!SameNoCase(datasetId, m_innerDataset))
        return HasContents() ? BuildItems() : Ze_Result();
    // A negative row is ignored.
    if (row >= 0)
        RebuildFromDataset(m_index);
    return {};
}

Ze_Result Ze_Radio::OnRowDeleted(const char16_t* datasetId, int, int) {
    if (!SameNoCase(datasetId, m_innerDataset))
        return HasContents() ? BuildItems() : Ze_Result();
    ZeControlReport(*this, BuildItems());
    // Unlike the other events, a deletion does not look for the old value again but moves the
    // choice to the item of row 0.
    SetIndex(0);
    return {};
}

Ze_Result Ze_Radio::OnColumnChanged(const char16_t* datasetId, const char16_t* columnId, const Ze_Variant* oldValue,
                                    const Ze_Variant* newValue, int row) {
    if (!SameNoCase(datasetId, m_innerDataset))
        return HasContents() ? BuildItems() : Ze_Result();
    // Without both values and a column name the change cannot be judged, so it is ignored.
    if (oldValue == nullptr || newValue == nullptr || columnId == nullptr)
        return {};
    const Ze_WString before = oldValue->ToString();
    // Equal texts would give the same items, so the windows are not rebuilt.
    if (newValue->ToString().Compare(before.IsEmpty() ? u"" : static_cast<const char16_t*>(before)) == 0)
        return {};
    if (!SameNoCase(columnId, m_codeColumn) && !SameNoCase(columnId, m_dataColumn))
        return {};
    // The changed row counts only while the group has no value; its item is then the one checked.
    RebuildFromDataset(row);
    return {};
}
