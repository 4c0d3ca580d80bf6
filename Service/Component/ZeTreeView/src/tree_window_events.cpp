// The tree view window's messages: taps on a label (OnClick, OnDblClick)
// move the dataset row unless the script vetoes or the dataset refuses the
// row; a right tap fires OnRButtonDown on the tree, then on the form when
// the tree's handler leaves it; arrow, Home and End keys carry the dataset
// row with the selection; the user's expansions swap the item's picture
// and fire OnExpand; focus and pointer events go through the control block.
#include <cstdint>

#include "control_events.h"
#include "osl/kernel/debug_output.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "tree_view.h"
#include "tree_window_win32.h"
#include "ze_component_codes.h"
#include "ze_context.h"
#include "ze_datasetcomp.h"

namespace {

// The test relies on End, Home, Left, Up, Right and Down having consecutive key codes, 35 to 40.
// Page Up (33) and Page Down (34) fall just below the range and answer false.
bool IsMoveKey(osl::WPARAM key) {
    return key >= static_cast<osl::WPARAM>(osl::VK_END) && key <= static_cast<osl::WPARAM>(osl::VK_DOWN);
}

void TraceRowMove(int row) {
    Ze_WString line(u"OnKeyDown OnKeyDown ");
    line += row;
    line += u"\n";
    osl::OutputDebugStringW(line);
}

Ze_VariantList Arguments(std::initializer_list<int> values) {
    Ze_VariantList args;
    for (int value : values)
        args.Add(Ze_Variant(value));
    return args;
}

// The images of one row for an expansion: the item's own, its expanded
// and its collapsed picture.
struct RowImages {
    int image;
    int expand;
    int collapse;
};

}  // namespace

void Ze_TreeViewWin32::Report(Ze_Result result) {
    if (result.GetLastCode() < 0)
        m_owner->FireOnError(result);
}

osl::LRESULT Ze_TreeViewWin32::OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    // Focus handling needs both IsInit at 0 and a context. When either is lacking, the focus
    // messages still reach the system, only without events.
    const bool live = m_owner->IsInit() == 0;
    const bool focusRules = live && m_owner->GetContext() != nullptr;
    switch (message) {
    case osl::WM_LBUTTONDOWN: return OnTap(false, lParam);
    case osl::WM_LBUTTONDBLCLK: return OnTap(true, lParam);
    case osl::WM_RBUTTONDOWN: return OnRightTap(message, wParam, lParam);
    case osl::WM_KEYDOWN: return OnKeyDown(message, wParam, lParam);
    case osl::WM_MOUSEMOVE: {
        // The control handles the move first and its answer is what the caller gets; the event
        // cannot change it.
        const osl::LRESULT answer = CallSystem(message, wParam, lParam);
        Report(m_owner->FireDefaultMouseMoveEvent(message, wParam, lParam));
        return answer;
    }
    case osl::WM_SETFOCUS:
        if (focusRules)
            Report(ZeControlFocusEntered(*m_owner, m_window));
        return CallSystem(message, wParam, lParam);
    case osl::WM_KILLFOCUS:
        if (focusRules) {
            // The event fires before the control block hears of the loss. wParam names the window
            // taking the focus and may be null.
            Report(m_owner->FireEvent(ZE_EVENT_ONKILLFOCUS, nullptr, nullptr));
            ZeControlFocusLeft(*m_owner, reinterpret_cast<osl::HWND>(wParam));
        }
        return CallSystem(message, wParam, lParam);
    case osl::WM_GETDLGCODE: return WantAllKeys(message, wParam, lParam);
    case osl::OCM_NOTIFY: {
        const auto* note = reinterpret_cast<const osl::NMTREEVIEWW*>(lParam);
        // Notifications share only their header, so the code is checked before any tree view field
        // of the structure is used. Other notifications go on to CallDefault.
        if (note != nullptr && note->hdr.code == osl::TVN_ITEMEXPANDEDW) {
            OnExpanded(*note);
            return 0;
        }
        break;
    }
    default: break;
    }
    return CallDefault(message, wParam, lParam);
}

// The control fills in flags and item for the client point in lParam. A point on the icon, the
// indent, the button or empty space answers null, which both tap handlers take as no hit.
osl::HTREEITEM Ze_TreeViewWin32::LabelAt(osl::LPARAM lParam) {
    osl::TVHITTESTINFO hit;
    hit.pt = osl::POINT{osl::GET_X_LPARAM(lParam), osl::GET_Y_LPARAM(lParam)};
    osl::SendMessage(m_window, osl::TVM_HITTEST, 0, reinterpret_cast<osl::LPARAM>(&hit));
    if ((hit.flags & osl::TVHT_ONITEMLABEL) == 0 || (hit.flags & osl::TVHT_ONITEMBUTTON) != 0)
        return nullptr;
    return hit.hItem;
}

void Ze_TreeViewWin32::MoveDatasetRow(Ze_DatasetComp& dataset, int row) {
    // Read before anything moves, because SelectRow overwrites the owner's current row. With old 4
    // and row 7, an accepted move selects 7; a refused one selects 4 again, which also undoes a
    // selection the control has already made from a key.
    const int old = m_owner->CurrentRow();
    TraceRowMove(row);
    // The flag stays off over both the dataset's move and the selection, and goes back on only
    // when the two agree again.
    m_owner->SetFollow(0);
    const int taken = dataset.GetExprDataset()->SetRowPosition(row);
    SelectRow(taken == 1 ? row : old);
    m_owner->SetFollow(1);
}

// The message is not passed to the control here, so the selection after a tap comes from the
// SelectRow calls below.
osl::LRESULT Ze_TreeViewWin32::OnTap(bool twice, osl::LPARAM lParam) {
    const osl::HTREEITEM item = LabelAt(lParam);
    if (item == nullptr)
        return 0;
    const int oldRow = m_owner->CurrentRow();
    const int newRow = GetItemRow(item);
    Ze_DatasetComp* dataset = nullptr;
    // A tree with no dataset name goes on with a null dataset and moves only its own selection. A
    // name that finds no dataset is reported, and the tap ends before any event fires.
    if (!m_owner->BindDataset().IsEmpty()) {
        dataset = m_owner->FindDataset();
        if (dataset == nullptr) {
            Ze_Result missing;
            missing.AddMsg(ze_ErrNoDataset, m_owner->BindDataset());
            m_owner->FireOnError(missing);
            return 0;
        }
    }
    // The handler may change the rows: the tap stands for the record it
    // hit, wherever that went, and for nothing once it went.
    Ze_Dataset* rows = dataset != nullptr ? dataset->GetExprDataset()->GetDataset() : nullptr;
    // An id of 0 stands for no record to follow; the row number is then used as it was hit.
    const std::uint64_t record = rows != nullptr ? rows->GetRecordId(newRow) : 0;
    // A tap on row 5 while row 2 is current passes 2 and 5 to OnClick, but only 5 to OnDblClick.
    Ze_VariantList args = twice ? Arguments({newRow}) : Arguments({oldRow, newRow});
    Ze_Variant answer;
    m_owner->SetFollow(0);
    Report(m_owner->FireEvent(twice ? ZE_EVENT_ONDBLCLICK : ZE_EVENT_ONCLICK, &args, &answer));
    const bool vetoed = answer.ToInteger() == 1;
    int hit = newRow;
    if (dataset != nullptr) {
        // The handler may have removed the dataset as well as rows, so it is looked up afresh and
        // the pointers taken before the event are not used again. If it is gone, hit becomes -1
        // and nothing is moved to.
        dataset = m_owner->FindDataset();
        rows = dataset != nullptr ? dataset->GetExprDataset()->GetDataset() : nullptr;
        hit = rows == nullptr ? -1 : record != 0 ? rows->FollowRecord(record, newRow) : newRow;
    }
    // A tap on the row that was already current fires its event but changes neither dataset nor
    // selection.
    if (newRow != oldRow) {
        if (!vetoed && hit >= 0) {
            // A row the dataset refuses leaves the selection where it was.
            const bool taken = dataset == nullptr || dataset->GetExprDataset()->SetRowPosition(hit) == 1;
            SelectRow(taken ? hit : dataset->GetExprDataset()->GetRowPosition());
        } else {
            // After a veto or a lost record, the tree goes back to the row the dataset holds now,
            // which the handler may have changed, and not to the one read before the event. Only
            // without a dataset is the old row used.
            SelectRow(dataset != nullptr ? dataset->GetExprDataset()->GetRowPosition() : oldRow);
        }
    }
    m_owner->SetFollow(1);
    return 0;
}

osl::LRESULT Ze_TreeViewWin32::OnRightTap(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    const osl::LRESULT answer = CallSystem(message, wParam, lParam);
    if (m_owner->IsInit() != 0)
        return answer;
    const osl::HTREEITEM item = LabelAt(lParam);
    Ze_Context* context = m_owner->GetContext();
    Ze_Component* form = context != nullptr ? context->GetForm() : nullptr;
    // The null item must stop here: GetItemRow would take it to mean the selected item and report
    // a row that was not tapped.
    if (item == nullptr || form == nullptr)
        return answer;
    Ze_VariantList args = Arguments({osl::GET_X_LPARAM(lParam), osl::GET_Y_LPARAM(lParam), GetItemRow(item)});
    Ze_Variant handled;
    Report(m_owner->FireEvent(ZE_EVENT_ONRBUTTONDOWN, &args, &handled));
    // An answer of 0 passes the event on, and the form gets the same x, y and row as the tree's
    // handler. Any other value keeps it from the form.
    if (handled.ToInteger() == 0)
        Report(form->FireEvent(ZE_EVENT_ONRBUTTONDOWN, &args, nullptr));
    return answer;
}

osl::LRESULT Ze_TreeViewWin32::OnKeyDown(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    // The control must act on the key first, since the selection read below has to be the one the
    // key led to.
    const osl::LRESULT answer = CallSystem(message, wParam, lParam);
    if (m_owner->IsInit() != 0)
        return answer;
    (void)m_owner->FireDefaultKeyDownEvent(message, wParam, lParam);
    Ze_DatasetComp* dataset = m_owner->FindDataset();
    if (dataset == nullptr || !IsMoveKey(wParam))
        return answer;
    const int row = GetItemRow(nullptr);
    // The row is -1 when nothing is selected, and equals the current row when the key moved
    // nothing, such as Up on the first item. Neither case touches the dataset.
    if (row >= 0 && row != m_owner->CurrentRow())
        MoveDatasetRow(*dataset, row);
    return answer;
}

void Ze_TreeViewWin32::OnExpanded(const osl::NMTREEVIEWW& note) {
    if (m_owner->IsInit() != 0 || m_owner->IsBuilt() == 0)
        return;
    const osl::HTREEITEM item = note.itemNew.hItem;
    const int oldRow = m_owner->CurrentRow();
    const int row = GetItemRow(item);
    Ze_DatasetComp* dataset = m_owner->FindDataset();
    const bool builtIn = m_owner->UsesBuiltInImages() != 0;
    // With the built-in pictures the numbers are fixed: 2 for the item's own, 1 expanded, 0
    // collapsed. Otherwise these are the owner's defaults, which the columns below may override
    // row by row.
    RowImages images{builtIn ? 2 : m_owner->ImageIndex(), builtIn ? 1 : m_owner->ExpandImageIndex(),
                     builtIn ? 0 : m_owner->CollapseImageIndex()};
    Ze_VariantList args;
    // An item without a row skips the cells and the picture change, yet its expansion still fires
    // the event with the three default images.
    if (row >= 0) {
        if (dataset == nullptr) {
            Ze_Result missing;
            missing.AddMsg(ze_ErrNoDataset, m_owner->BindDataset());
            m_owner->FireOnError(missing);
            return;
        }
        Ze_ExprDataset& data = *dataset->GetExprDataset();
        // Columns are checked together before any cell is read. An empty name means the column is
        // not used; a named one the dataset lacks ends the handling with neither picture nor
        // event.
        for (const Ze_WString* column : {&m_owner->TextColumn(), &m_owner->LevelColumn(), &m_owner->ImageColumn(),
                                         &m_owner->ExpandImageColumn(), &m_owner->CollapseImageColumn()}) {
            if (!column->IsEmpty() && data.IsColumn(*column) == 0) {
                Ze_Result missing;
                missing.AddMsg(ze_ErrNoColumn, m_owner->BindDataset(), *column);
                m_owner->FireOnError(missing);
                return;
            }
        }
        auto cell = [&](const Ze_WString& column) {
            return data.GetColumn(row, column);
        };
        if (!m_owner->TextColumn().IsEmpty())
            args.Add(cell(m_owner->TextColumn()));
        if (!m_owner->LevelColumn().IsEmpty())
            args.Add(cell(m_owner->LevelColumn()));
        if (!m_owner->ImageColumn().IsEmpty() && !builtIn)
            images.image = cell(m_owner->ImageColumn()).ToInteger();
        if (!m_owner->ExpandImageColumn().IsEmpty() && !builtIn)
            images.expand = cell(m_owner->ExpandImageColumn()).ToInteger();
        // Without a collapse column the row's own image wins over the owner's collapse index: with
        // 4 in the image column and an index of 6, a collapsed item shows 4.
        if (!m_owner->CollapseImageColumn().IsEmpty() && !builtIn)
            images.collapse = cell(m_owner->CollapseImageColumn()).ToInteger();
        else if (!m_owner->ImageColumn().IsEmpty() && !builtIn)
            images.collapse = images.image;
        const bool collapsed = note.action == osl::TVE_COLLAPSE;
        // An item without children keeps its own picture whatever the action. The chosen number is
        // used for the selected state too, so selecting the item does not change its picture.
        const int shown = HasChildren(item) == 0 ? images.image : collapsed ? images.collapse : images.expand;
        SetItemImage(item, shown, shown);
    }
    // The images come last, so their positions depend on the columns named: they start at argument
    // 2 when both text and level are given, and at 0 when neither is.
    for (int value : {images.image, images.expand, images.collapse})
        args.Add(Ze_Variant(value));
    // Collapsing swaps the picture but fires no event. A handler that fails on expansion also
    // stops the row move below.
    if (note.action == osl::TVE_EXPAND) {
        Ze_Result fired = m_owner->FireEvent(ZE_EVENT_ONEXPAND, &args, nullptr);
        if (fired.GetLastCode() < 0) {
            m_owner->FireOnError(fired);
            return;
        }
    }
    // Both expanding and collapsing make the item's row current, provided it was not current
    // before the event.
    if (row != oldRow && row >= 0 && dataset != nullptr)
        MoveDatasetRow(*dataset, row);
}
