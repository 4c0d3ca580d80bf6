// The text of a component ("Text" and "Value"): storing it and keeping the
// window in step, the bound path that asks the dataset before an edit and
// writes the value back, and the text an edit will hold after a key.
#include "component_internal.h"
#include "component_window.h"
#include "ze_component.h"
#include "ze_component_codes.h"
#include "ze_context.h"
#include "ze_datasetcomp.h"

// Stores a component's text, shows it in the window and keeps a bound dataset column in step.
// SetText leads: while initialising it only records the text; for a bound component at run time it
// reads the column through BoundColumnValue, where null means an error was added to the result. A
// value to be written back needs the consent of FireOnRequestEdit before StoreText runs, and
// FireOnChanged and the changed event follow, so scripts find the new text in place. GetAfterText
// stands apart and only predicts what an edit would hold after a key.
const Ze_Variant* Ze_Component::BoundColumnValue(Ze_Result& result) {
    Ze_DatasetComp* dataset = m_context != nullptr ? m_context->GetDatasetComp(m_datasetId) : nullptr;
    if (dataset == nullptr) {
        result.AddMsg(ze_ErrNoDataset, m_datasetId);
        return nullptr;
    }
    if (dataset->GetExprDataset()->IsColumn(m_bindColumn) == 0) {
        result.AddMsg(ze_ErrNoColumn, m_datasetId, m_bindColumn);
        return nullptr;
    }
    return &dataset->GetExprDataset()->GetColumn(m_bindColumn);
}

Ze_Result Ze_Component::StoreText(const Ze_WString& text) {
    if (m_text.Compare(text.IsEmpty() ? u"" : static_cast<const char16_t*>(text)) != 0)
        m_text = text;
    // With redraw off the text is already kept in m_text, and InitComponent sends it to the window
    // later.
    if (m_redraw == 0 || m_window == nullptr)
        return {};
    if (m_style == ZE_COMSTYLE_WINDOWLESS) {
        Refresh(1);
        return {};
    }
    // The window is asked first, so text it already shows, such as what the user just typed, is
    // not set again.
    Ze_WString shown;
    (void)m_window->GetText(shown);
    if (shown.Compare(m_text.IsEmpty() ? u"" : static_cast<const char16_t*>(m_text)) != 0)
        (void)m_window->SetText(m_text);
    return {};
}

Ze_Result Ze_Component::SetText(const Ze_Variant& value) {
    const Ze_WString text = value.ToString();
    if (m_init != 0) {
        m_text = text;
        return {};
    }
    Ze_Result result;
    int writeBackId = -1;
    if (m_designTime == 0 && !m_datasetId.IsEmpty() && !m_bindColumn.IsEmpty()) {
        const Ze_Variant* column = BoundColumnValue(result);
        if (column == nullptr)
            return result;
        // The column already holds this text, so it is only shown: no request, no write-back and
        // no event.
        if (column->ToString().Compare(text.IsEmpty() ? u"" : static_cast<const char16_t*>(text)) == 0)
            return StoreText(text);
        if (m_useDefaultBind == 1) {
            const int row = FindBindProperty();
            if (row < 0) {
                result.AddMsg(ze_ErrNoBindProperty, m_id);
                return result;
            }
            // A component that may not edit its column keeps its old text, and the result carries
            // no message about it.
            if (m_bindEditable != 1)
                return result;
            const int bindId = m_props[row].id;
            // If the flagged property is another one, the text is stored without asking and
            // writeBackId stays -1, so nothing is written back.
            if (bindId == ZE_PROP_TEXT || bindId == ZE_PROP_VALUE) {
                Ze_Result asked = FireOnRequestEdit(bindId);
                // Any nonzero code refuses the edit, and m_text has not been touched yet.
                if (asked.GetLastCode() != 0) {
                    asked.AddMsg(ze_ErrCantChangeValue, m_id);
                    return asked;
                }
                writeBackId = bindId;
            }
        }
    }
    (void)StoreText(text);
    if (writeBackId >= 0) {
        // The caller gets the outcome of the write-back; the event fires even if that failed, and
        // its own result is dropped.
        result = FireOnChanged(writeBackId, &value);
        Ze_VariantList args;
        args.Add(Ze_Variant(text));
        (void)FireEvent(ZE_EVENT_ONCHANGED, &args, nullptr);
    }
    return result;
}

Ze_WString Ze_Component::GetAfterText(const Ze_WString& text, unsigned ch, int selStart, int selEnd) {
    const int length = text.GetLength();
    int start = selStart;
    int end = selEnd;
    // Two -1 values mean the selection is unknown: the window is asked, and without a handle or a
    // usable answer the caret is taken to be at the end.
    if (selStart == -1 && selEnd == -1) {
        start = length;
        end = length;
        if (m_window != nullptr && m_window->GetHandle() != nullptr) {
            int asked[2] = {-1, -1};
            (void)m_window->GetSel(&asked[0], &asked[1]);
            if (asked[0] >= 0 && asked[1] >= 0) {
                start = asked[0];
                end = asked[1];
            }
        }
    }
    // Length 5 with a selection from 9 to 2 becomes 5 to 2, then 2 to 5 after the swap.
    start = start < 0 ? 0 : (start > length ? length : start);
    end = end < 0 ? 0 : (end > length ? length : end);
    if (end < start)
        std::swap(start, end);
    const bool selected = end > start;
    Ze_WString after = text;
    // The selection goes first, as typing over it would do: "abcd" with 1 to 3 selected becomes
    // "ad", and 'x' then makes "axd". A deleting key is finished at this point.
    if (selected)
        after.Delete(start, end - start);
    if (ch == 8) {
        if (!selected && start > 0)
            after.Delete(start - 1, 1);
    } else if (ch == 46) {
        if (!selected && start < after.GetLength())
            after.Delete(start, 1);
    } else if (ch <= 0xFFFF) {
        after.Insert(start, static_cast<char16_t>(ch));
    } else if (ch <= 0x10FFFF) {
        // Characters above 0xFFFF take two UTF-16 units. The low unit is inserted first and the
        // high one then pushes it right: 0x1F600 has offset 0xF600 and gives 0xD83D, 0xDE00.
        const unsigned offset = ch - 0x10000;
        after.Insert(start, static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        after.Insert(start, static_cast<char16_t>(0xD800 + (offset >> 10)));
    }
    return after;
}
