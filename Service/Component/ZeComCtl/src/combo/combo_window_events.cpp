// The combo window's rules: focus in and out (the edit permission, the
// input panel, the commit of typed text), Enter, edit changes, a pick from
// the list and its undoing when the bound column refuses it, and the
// close-up event.
#include "combo/combo.h"
#include "combo/combo_window.h"
#include "control_events.h"
#include "osl/controls/controls.h"
#include "osl/ui/ime.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "ze_component_codes.h"
#include "ze_datasetcomp.h"

namespace {
// Tracks one visit of the focus to the combo and decides when typed text becomes the value. Three
// flags carry the state: m_focused marks the visit, m_editAllowed holds the answer to the edit
// request, and m_textEdited marks text not yet written. Enter, the loss of focus and CommitTyped
// all end in CommitTypedText, and only while m_textEdited is set. Picks from the list take their
// own path through the item binding.
constexpr int kOnCloseUp = 1;

bool Failed(const Ze_Result& result) {
    return result.GetLastCode() != 0;
}

// The window's whole text, however long.
Ze_WString WholeWindowText(osl::HWND window) {
    const int length = osl::GetWindowTextLength(window);
    // One unit more than the length holds the terminator. The text is then cut to the count really
    // copied, as the reported length may be larger; nothing copied gives an empty text.
    std::u16string buffer(static_cast<std::size_t>(length) + 1, u'\0');
    const int copied = osl::GetWindowText(window, buffer.data(), length + 1);
    buffer.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return Ze_WString(buffer.c_str());
}
}  // namespace

void Ze_ComboWin32::OnFocusGained() {
    if (m_combo->GetContext() == nullptr || m_combo->IsInit() != 0 || m_focused)
        return;
    // Set before any event fires, so the second report of the same focus change returns at the
    // guard above.
    m_focused = true;
    m_textEdited = false;
    const Ze_Result asked = m_combo->FireOnRequestEdit(ZE_PROP_VALUE);
    const bool editable = m_combo->GetEditable() == 1;
    // The refusal is remembered, not final: OnEditChange asks again at the next edit.
    if (editable && Failed(asked))
        m_editAllowed = false;
    if (editable && m_editAllowed && m_combo->GetInputPanel() == 1)
        osl::SipShowIM(osl::SIPF_ON);
    Report(ZeControlFocusEntered(*m_combo, m_window));
}

void Ze_ComboWin32::OnFocusLost(osl::HWND next) {
    if (!m_focused)
        return;
    m_focused = false;
    // The commit comes before OnKillFocus fires, so its handler already meets the new value.
    if (m_textEdited)
        Report(CommitTypedText());
    // Permission lasts for one visit; the next entry starts from allowed and asks anew.
    m_editAllowed = true;
    m_textEdited = false;
    osl::SipShowIM(osl::SIPF_OFF);
    Report(m_combo->FireEvent(ZE_EVENT_ONKILLFOCUS, nullptr, nullptr));
    ZeControlFocusLeft(*m_combo, next);
}

void Ze_ComboWin32::OnKeyDown(osl::WPARAM key) {
    (void)m_combo->FireDefaultKeyDownEvent(osl::WM_KEYDOWN, key, 0);
    if (static_cast<int>(key) != osl::VK_RETURN || !m_textEdited)
        return;
    Report(CommitTypedText());
    // A start of -1 removes the selection in the field, so the next key does not replace the text
    // just committed.
    osl::SendMessage(m_window, osl::CB_SETEDITSEL, 0, osl::MAKELPARAM(-1, -1));
}

void Ze_ComboWin32::OnEditChange() {
    if (m_combo->IsInit() != 0)
        return;
    if (!m_editAllowed) {
        const Ze_Result asked = m_combo->FireOnRequestEdit(ZE_PROP_VALUE);
        // Still refused, so the edit is not marked and neither Enter nor the loss of focus will
        // write it.
        if (m_combo->GetEditable() == 1 && Failed(asked))
            return;
        m_editAllowed = true;
    }
    m_textEdited = true;
}

void Ze_ComboWin32::OnSelectionChange() {
    if (m_combo->IsInit() != 0)
        return;
    Ze_ItemBinding& items = m_combo->Items();
    // Read before UpdateFromSelection, which moves the binding to the new row; OnChanged needs
    // both indexes.
    const int old = items.Index();
    if (Failed(m_combo->FireOnRequestEdit(ZE_PROP_VALUE))) {
        // The pick was refused, so the items are loaded again in place of taking over the list's
        // new selection.
        Report(items.LoadItems(0));
        return;
    }
    (void)items.UpdateFromSelection();
    Ze_VariantList args = items.ChangeArgs(old, GetCurSel());
    if (m_combo->GetEditable() == 1 && m_combo->GetDatasetID().IsEmpty() && m_combo->GetBindColumn().IsEmpty())
        osl::SetWindowText(m_window, items.SelectedText());
    Report(m_combo->FireEvent(ZE_EVENT_ONCHANGED, &args, nullptr));
}

void Ze_ComboWin32::OnCloseUp() {
    if (m_combo->IsInit() != 0)
        return;
    Ze_Variant code;
    Ze_Result result = m_combo->Items().CodeAtIndex(code, m_combo->GetEditable() == 1);
    Ze_Variant text;
    if (!Failed(result))
        result = m_combo->Items().TextAtIndex(text);
    // If either the code or the text cannot be read, the error is reported and the close-up event
    // does not fire.
    if (Failed(result)) {
        Report(result);
        return;
    }
    Ze_VariantList args;
    args.Add(code);
    args.Add(Ze_Variant(text.ToString()));
    Report(m_combo->FireEvent(kOnCloseUp, &args, nullptr));
}

void Ze_ComboWin32::CommitTyped() {
    if (m_textEdited)
        Report(CommitTypedText());
}

std::optional<Ze_WString> Ze_ComboWin32::PendingText() const {
    if (!m_textEdited)
        return std::nullopt;
    return WholeWindowText(m_window);
}

void Ze_ComboWin32::DropPending() {
    m_textEdited = false;
}

Ze_Result Ze_ComboWin32::CommitTypedText() {
    // Cleared before the write, so a handler that asks for a commit during it finds nothing
    // pending and cannot write twice.
    m_textEdited = false;
    const Ze_WString text = WholeWindowText(m_window);
    Ze_ItemBinding& items = m_combo->Items();
    (void)items.SetValue(Ze_Variant(text));
    const Ze_Variant typed(text);
    (void)m_combo->FireOnChanged(ZE_PROP_VALUE, &typed);
    Ze_WString code;
    Ze_WString data;
    Ze_Result result = items.ResolveColumns(code, data);
    if (Failed(result))
        return result;
    Ze_DatasetComp* dataset = items.FindInnerDataset();
    Ze_Variant lookedUp;
    if (dataset == nullptr) {
        result.AddMsg(ze_ErrNoDataset, items.InnerDataset());
    } else if (dataset->IsColumn(code) == 0) {
        result.AddMsg(ze_ErrNoColumn, items.InnerDataset(), code);
    } else {
        // The typed text is searched in the code column, and the data column of the row found
        // supplies the shown text: typing "02" where a row holds "02" and "Seoul" sends both to
        // OnChanged. Without a loaded dataset the row is -1.
        const int row = dataset->GetExprDataset()->GetDataset() != nullptr
                            ? dataset->GetExprDataset()->GetDataset()->LookupDataRow(code, text)
                            : -1;
        if (dataset->IsColumn(data) != 0)
            lookedUp = dataset->GetColumn(row, data);
        else
            result.AddMsg(ze_ErrNoColumn, items.InnerDataset(), data);
    }
    // By now the value has been written; a missing dataset or column only holds back OnChanged and
    // is returned to the caller.
    if (Failed(result))
        return result;
    Ze_VariantList args;
    args.Add(typed);
    args.Add(Ze_Variant(lookedUp.ToString()));
    return m_combo->FireEvent(ZE_EVENT_ONCHANGED, &args, nullptr);
}
