// The grid's script interface by name (Action) and its methods: formats,
// column and cell attributes, the current cell, fitting and export.
#include "grid/grid.h"
#include "grid/grid_codes.h"
#include "grid/grid_ids.h"
#include "ze_text.h"

namespace {

// Can return null, so callers use the result directly only after HasArgs has confirmed the count.
const Ze_Variant* Arg(const Ze_VariantList* args, int i) {
    return args != nullptr ? args->GetItem(i) : nullptr;
}

bool HasArgs(const Ze_VariantList* args, int n) {
    return args != nullptr && args->Count() >= n;
}

// Carries the bare code without a message, as the method's name is not known here; Action adds the
// text with the grid's id and the name.
Ze_Result ArgumentFault() {
    return Ze_Result(ze_ErrArgumentCount);
}

}  // namespace

// Kind 1 reads a property and kind 2 writes one; any other kind goes straight to the methods. A
// name that is no property is then tried as a method, while every other property result, success
// or failure, is returned at once.
Ze_Result Ze_Grid::Action(const char16_t* name, int kind, const Ze_VariantList* args, Ze_Variant* ret) {
    Ze_Result result;
    if (name == nullptr) {
        result.AddMsg(ze_ErrActionNameNull, GetID());
        return result;
    }
    if (kind == 1) {
        // Gives GetProperty somewhere to write when the caller wants no value back.
        Ze_Variant scratch;
        result = GetProperty(GetContainedContext(), name, nullptr, ret != nullptr ? *ret : scratch);
        if (result.GetLastCode() != ze_ErrNoProperty)
            return result;
    } else if (kind == 2) {
        const Ze_Variant* value = Arg(args, 0);
        // A write without a value ends here and is not tried as a method.
        if (value == nullptr) {
            result.AddMsg(ze_ErrPropertyValueNull, GetID(), name);
            result.AddMsg(ze_ErrNoProperty, GetID(), name);
            return result;
        }
        result = SetProperty(GetContainedContext(), name, nullptr, *value);
        if (result.GetLastCode() != ze_ErrNoProperty)
            return result;
    }
    const int id = FindMethod(name);
    if (id == -1) {
        // Starts afresh, so the report of the failed property lookup is not mixed with this one.
        result = Ze_Result();
        result.AddMsg(ze_ErrNoMethod, GetID(), name);
        return result;
    }
    result = RunMethod(id, name, args, ret);
    // Only a bare argument fault is given its message here; one that already has messages passes
    // unchanged.
    if (result.GetLastCode() == ze_ErrArgumentCount &&
        (result.GetMessageList() == nullptr || result.GetMessageList()->Count() == 0)) {
        result = Ze_Result();
        result.AddMsg(ze_ErrArgumentCount, GetID(), name);
    }
    return result;
}

// Each case that takes arguments checks their count before it uses them, since Arg may return
// null. Extra arguments are ignored.
Ze_Result Ze_Grid::RunMethod(int id, const char16_t* name, const Ze_VariantList* args, Ze_Variant* ret) {
    switch (id) {
    case ZE_METHOD_MOVEWINDOW:
        if (!HasArgs(args, 4))
            return ArgumentFault();
        MoveWindow(Arg(args, 0)->ToInteger(), Arg(args, 1)->ToInteger(), Arg(args, 2)->ToInteger(),
                   Arg(args, 3)->ToInteger());
        Relayout(1);
        return {};
    case ZE_GRID_METHOD_SETFORMAT: {
        if (!HasArgs(args, 1))
            return ArgumentFault();
        const Ze_WString wanted = Arg(args, 0)->ToString();
        // Choosing the format already in use, in upper or lower case, succeeds without loading it
        // again.
        if (wanted.IsEmpty() || ze_stricmpW(wanted, m_formatId) == 0)
            return {};
        const int answer = SelectFormat(wanted);
        if (answer == 0)
            LightRelayout();
        return Ze_Result(answer);
    }
    case ZE_GRID_METHOD_CREATEFORMAT: {
        // The edit is ended before its cell's format is replaced. If the creation fails, an editor
        // that was open is opened again.
        const int open = EndEdit();
        const int digit = m_window != nullptr ? m_window->GetDigitWidth() : 0;
        const int answer = m_format.CreateFrom(GetBindDataset(), digit, HasWindow() ? m_view.clientWidth : 0);
        if (answer != 0) {
            RestartEdit(open);
            return Ze_Result(answer);
        }
        // A created format has no id. Clearing the old one lets a script select that format again,
        // which the comparison in SETFORMAT would otherwise skip.
        m_formatId.Empty();
        // The old positions refer to cells and lines of the replaced format, so the view starts
        // from its beginning.
        m_view.topRow = 0;
        m_view.topLine = 0;
        m_view.leftCol = 0;
        m_view.curCell = 0;
        AfterFormatChange();
        return {};
    }
    case ZE_GRID_METHOD_GETCOLPROP:
    case ZE_GRID_METHOD_SETCOLPROP: {
        const bool write = id == ZE_GRID_METHOD_SETCOLPROP;
        if (!HasArgs(args, write ? 3 : 2))
            return ArgumentFault();
        return ColumnProperty(write, *args, ret);
    }
    case ZE_GRID_METHOD_GETCELLPROP:
    case ZE_GRID_METHOD_SETCELLPROP:
    case ZE_GRID_METHOD_GETSUBCELLPROP:
    case ZE_GRID_METHOD_SETSUBCELLPROP: {
        const bool write = id == ZE_GRID_METHOD_SETCELLPROP || id == ZE_GRID_METHOD_SETSUBCELLPROP;
        const bool sub = id == ZE_GRID_METHOD_GETSUBCELLPROP || id == ZE_GRID_METHOD_SETSUBCELLPROP;
        // Reading needs band, cell index and attribute name; a write adds the value and a sub cell
        // adds its index. Writing to a sub cell therefore needs 3 + 1 + 1 = 5 arguments.
        if (!HasArgs(args, 3 + (write ? 1 : 0) + (sub ? 1 : 0)))
            return ArgumentFault();
        return CellProperty(write, sub, *args, ret);
    }
    case ZE_GRID_METHOD_GETCELLPOS:
        if (ret != nullptr)
            *ret = Ze_Variant(m_view.curCell);
        return {};
    case ZE_GRID_METHOD_SETCELLPOS:
        if (!HasArgs(args, 1))
            return ArgumentFault();
        return SetCellPos(Arg(args, 0)->ToInteger());
    case ZE_GRID_METHOD_MOVETONEXTCELL:
    case ZE_GRID_METHOD_MOVETOPREVCELL: {
        const int oldRow = GetCurRow();
        // NextCell and PrevCell put the row of the found cell into this variable, so the starting
        // row is kept apart for MoveCurrent.
        int row = oldRow;
        const int cell =
            id == ZE_GRID_METHOD_MOVETONEXTCELL ? NextCell(row, m_view.curCell) : PrevCell(row, m_view.curCell);
        int moved = 0;
        // When there is no cell to go to, an open edit is left alone and the script gets 0.
        if (cell >= 0 && row >= 0 && row < GetRowCount()) {
            (void)EndEdit();
            moved = MoveCurrent(oldRow, m_view.curCell, row, cell);
            // The editor's earlier state does not count after a move: the new cell opens only
            // under autoEnter.
            RestartEdit(-1);
        }
        if (ret != nullptr)
            *ret = Ze_Variant(moved);
        return {};
    }
    case ZE_GRID_METHOD_FITTOAREA:
    case ZE_GRID_METHOD_FITTOAREABYORG: {
        const int open = EndEdit();
        // FitToArea sets widths only, so the layout and repaint follow here. The edit was ended
        // beforehand, as its cell may change size.
        FitToArea(id == ZE_GRID_METHOD_FITTOAREABYORG ? 1 : 0);
        if (HasWindow() && GetRedraw() != 0) {
            LightRelayout();
            RestartEdit(open);
        }
        return {};
    }
    case ZE_GRID_METHOD_EXPORTEXCEL: return {};
    default: return Ze_Component::Action(name, args, ret);
    }
}

// RunMethod has already checked the argument count, so the items are used directly. An unknown
// column or an empty name is reported as an argument fault, an unknown name as a missing property.
Ze_Result Ze_Grid::ColumnProperty(bool write, const Ze_VariantList& args, Ze_Variant* ret) {
    const int index = args.GetItem(0)->ToInteger();
    const Ze_WString attr = args.GetItem(1)->ToString();
    const Ze_GridCol* col = m_format.cols.GetItem(index);
    if (col == nullptr || attr.IsEmpty())
        return ArgumentFault();
    // The names style and fix reach the same field. For a fixed column, style reads as "fix" and
    // fix reads as "true"; otherwise they read as an empty text and "false".
    const bool isStyle = ze_stricmpW(attr, u"style") == 0;
    const bool isFix = ze_stricmpW(attr, u"fix") == 0;
    const bool isWidth = ze_stricmpW(attr, u"width") == 0;
    if (!isStyle && !isFix && !isWidth) {
        Ze_Result result;
        result.AddMsg(ze_ErrNoProperty, GetID(), attr);
        return result;
    }
    if (!write) {
        if (ret != nullptr) {
            if (isStyle)
                *ret = Ze_Variant(col->fix != 0 ? u"fix" : u"");
            else if (isFix)
                *ret = Ze_Variant(col->fix != 0 ? u"true" : u"false");
            else
                *ret = Ze_Variant(col->width);
        }
        return {};
    }
    const Ze_Variant& value = *args.GetItem(2);
    // For style, the text "fix" gives 1 and any other text 0; fix and width take the value as an
    // integer.
    int next = isStyle ? (ze_stricmpW(value.ToString(), u"fix") == 0 ? 1 : 0) : value.ToInteger();
    // A negative width reads as 0 and hides the column: scripts hide
    // columns that way, and a refusal would never reach them.
    if (isWidth && next < 0)
        next = 0;
    int& field = isWidth ? m_format.cols.GetSafeItem(index)->width : m_format.cols.GetSafeItem(index)->fix;
    // An unchanged value leaves before the relayout, which would close the editor and, in a
    // multi-select grid, reset the selection.
    if (field == next)
        return {};
    field = next;
    // The bands are updated first, because the relayout works from the format.
    m_format.UpdateBands();
    Relayout(1);
    return {};
}

// Serves cells and sub cells alike. The arguments are band, cell index, the sub cell's index if
// there is one, attribute name and, for a write, the value.
Ze_Result Ze_Grid::CellProperty(bool write, bool sub, const Ze_VariantList& args, Ze_Variant* ret) {
    Ze_GridCellList* band = m_format.BandOf(args.GetItem(0)->ToString());
    const int index = args.GetItem(1)->ToInteger();
    const int subIndex = sub ? args.GetItem(2)->ToInteger() : 0;
    // The sub cell's index moves the name from place 2 to 3, and the value follows at attrAt + 1.
    const int attrAt = sub ? 3 : 2;
    const Ze_WString attr = args.GetItem(attrAt)->ToString();
    if (band == nullptr || band->GetItem(index) == nullptr || attr.IsEmpty())
        return ArgumentFault();
    // The sub cell is looked up only after its parent cell is known to exist.
    if (sub && band->GetItem(index)->subCells.GetItem(subIndex) == nullptr)
        return ArgumentFault();
    if (!write) {
        const Ze_GridCell* cell = band->GetItem(index);
        if (sub)
            cell = cell->subCells.GetItem(subIndex);
        // Read into a local first, so an unknown attribute leaves the caller's ret as it was.
        Ze_Variant value;
        if (ZeGridGetCellAttr(*cell, attr, value) == 0) {
            Ze_Result result;
            result.AddMsg(ze_ErrNoProperty, GetID(), attr);
            return result;
        }
        if (ret != nullptr)
            *ret = value;
        return {};
    }
    // An open edit is written before the cell changes: a new column id
    // must not take the text typed for the old one.
    const int open = EndEdit();
    Ze_GridCell* cell = band->GetSafeItem(index);
    if (cell != nullptr && sub)
        cell = cell->subCells.GetSafeItem(subIndex);
    // A nonzero answer leads to a full relayout. The edit has already ended, so RelayoutEnded is
    // used with the state saved above; Relayout would find no editor and forget that one was open.
    if (ZeGridSetCellAttr(cell, attr, args.GetItem(attrAt + 1), this) != 0) {
        m_format.UpdateBands();
        RelayoutEnded(open);
    } else {
        // With an answer of 0 no layout is needed, and only the editor comes back if it was open.
        RestartEdit(open);
    }
    return {};
}

Ze_Result Ze_Grid::SetCellPos(int cell) {
    // Any cell of the row counts as the script's move, the first one too.
    if (cell >= 0 && cell < m_format.body.Count())
        m_cellMovedInEvent = 1;
    // A cell out of range is ignored without an error, and choosing the current cell again leaves
    // an open editor untouched.
    if (cell == m_view.curCell || cell < 0 || cell >= m_format.body.Count())
        return {};
    (void)EndEdit();
    (void)MoveCurrent(GetCurRow(), m_view.curCell, GetCurRow(), cell);
    // As with the next and previous cell methods, only autoEnter opens the editor on the new cell.
    RestartEdit(-1);
    return {};
}
