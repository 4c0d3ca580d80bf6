// The grid's property reads and writes: its own rows by id, BindDataset
// and Contents, the rest through the component base.
#include "grid/grid.h"
#include "grid/grid_codes.h"
#include "grid/grid_ids.h"
#include "ze_helper_block.h"
#include "ze_text.h"

namespace {

// Reads and writes the grid's properties by name. GetProperty and SetProperty turn the name into
// an id and offer it to GetOwnProperty or SetOwnProperty; if these clear handled, the component
// base takes over. Integer settings share one path through IntField, and a changed value then
// picks the relayout or repaint it needs. Border words become codes, and the window or head is
// touched only when the code changes. Changing Editable, or the border of a live window, closes
// the open edit and calls RestartEdit at the end.
int BorderCodeOf(const Ze_WString& text, int otherwise) {
    if (ze_stricmpW(text, u"RAISED") == 0)
        return 2;
    if (ze_stricmpW(text, u"SUNKEN") == 0 || ze_stricmpW(text, u"DEFAULT") == 0)
        return 3;
    if (ze_stricmpW(text, u"NONE") == 0)
        return 0;
    if (ze_stricmpW(text, u"FLAT") == 0)
        return 1;
    return otherwise;
}

// An integer is taken as the colour value itself; anything else is read as text. Empty text is
// passed on as a null pointer.
int ColorOf(const Ze_Variant& value) {
    if (value.vt == ZE_VT_INTEGER)
        return value.ToInteger();
    const Ze_WString text = value.ToString();
    return static_cast<int>(ZeStringToColor(text.IsEmpty() ? nullptr : static_cast<const char16_t*>(text)));
}

bool IsColorProperty(int id) {
    return id == ZE_GRID_PROP_LINECOLOR || id == ZE_GRID_PROP_BKSELCOLOR || id == ZE_GRID_PROP_SELCOLOR;
}

// The integer member of a property id, or null for the text ones.
int* IntField(Ze_GridSettings& s, int id) {
    // Reading and writing both go through this map, so an integer property needs a single case
    // here. If a change must show on screen, it also needs a case in the second switch of
    // SetOwnProperty.
    switch (id) {
    case ZE_GRID_PROP_HEADHEIGHT: return &s.headHeight;
    case ZE_GRID_PROP_ROWHEIGHT: return &s.rowHeight;
    case ZE_GRID_PROP_TOPSUMMARY: return &s.topSummary;
    case ZE_GRID_PROP_LINECOLOR: return &s.lineColor;
    case ZE_GRID_PROP_USESELCOLOR: return &s.useSelColor;
    case ZE_GRID_PROP_BKSELCOLOR: return &s.bkSelColor;
    case ZE_GRID_PROP_SELCOLOR: return &s.selColor;
    case ZE_GRID_PROP_FILLAREA: return &s.fillArea;
    case ZE_GRID_PROP_BOLDHEAD: return &s.boldHead;
    case ZE_GRID_PROP_COLSELECT: return &s.colSelect;
    case ZE_GRID_PROP_MULTISELECT: return &s.multiSelect;
    case ZE_GRID_PROP_COLSIZING: return &s.colSizing;
    case ZE_GRID_PROP_SCROLLCELL: return &s.scrollCell;
    case ZE_GRID_PROP_EDITABLE: return &s.editable;
    case ZE_GRID_PROP_AUTOENTER: return &s.autoEnter;
    case ZE_GRID_PROP_AUTOFIT: return &s.autoFit;
    case ZE_GRID_PROP_MINWIDTH: return &s.minWidth;
    default: return nullptr;
    }
}

}  // namespace

Ze_Result Ze_Grid::GetProperty(Ze_VarObjectCtx*, const char16_t* name, const Ze_VariantList*, Ze_Variant& out) {
    Ze_Result result;
    const int id = FindProperty(name, 1);
    if (id == -1) {
        // The name may be null, so the message gets an empty text in its place.
        result.AddMsg(ze_ErrNoProperty, GetID(), name != nullptr ? name : u"");
        return result;
    }
    bool handled = false;
    result = GetOwnProperty(id, out, handled);
    // The result so far is dropped here: an id the grid does not know is answered by the base
    // alone.
    if (!handled)
        return Ze_Component::GetProperty(out, id);
    // Of the grid's own properties only Contents can fail; its message is followed by one that
    // names the property.
    if (result.GetLastCode() != 0)
        result.AddMsg(ze_GridErrGetValue, GetID(), name);
    return result;
}

Ze_Result Ze_Grid::GetOwnProperty(int id, Ze_Variant& out, bool& handled) {
    handled = true;
    if (int* field = IntField(m_settings, id)) {
        out = Ze_Variant(*field);
        return {};
    }
    switch (id) {
    case ZE_GRID_PROP_BORDER: out = Ze_Variant(m_borderText); break;
    case ZE_GRID_PROP_HEADBORDER: out = Ze_Variant(m_headBorderText); break;
    case ZE_GRID_PROP_NODATATEXT: out = Ze_Variant(m_noDataText); break;
    case ZE_GRID_PROP_NODATAIMAGE: out = Ze_Variant(m_noDataImage); break;
    case ZE_GRID_PROP_FORMAT: out = Ze_Variant(m_formatId); break;
    case ZE_PROP_BINDDATASET: out = Ze_Variant(m_bindDataset); break;
    case ZE_PROP_CONTENTS: {
        Ze_WString text;
        Ze_Result result = GetContents(text);
        // The text is handed out even when GetContents reports an error.
        out = Ze_Variant(text);
        return result;
    }
    default: handled = false; break;
    }
    return {};
}

Ze_Result Ze_Grid::SetProperty(Ze_VarObjectCtx*, const char16_t* name, const Ze_VariantList*, const Ze_Variant& value) {
    Ze_Result result;
    const int id = FindProperty(name, 1);
    if (id == -1) {
        result.AddMsg(ze_ErrNoProperty, GetID(), name != nullptr ? name : u"");
        return result;
    }
    bool handled = false;
    result = SetOwnProperty(id, name, value, handled);
    return handled ? result : Ze_Component::SetProperty(value, id);
}

Ze_Result Ze_Grid::SetOwnProperty(int id, const char16_t* name, const Ze_Variant& value, bool& handled) {
    handled = true;
    // The cases here return by themselves; only the default goes on to the integer settings below.
    switch (id) {
    case ZE_PROP_BINDDATASET: return SetBindDataset(value.ToString());
    case ZE_PROP_CONTENTS: {
        Ze_WString text = value.ToString();
        Ze_Result result = SetContents(text);
        if (result.GetLastCode() != 0)
            result.AddMsg(ze_ErrSetValue, GetID(), name);
        return result;
    }
    case ZE_GRID_PROP_BORDER: SetBorderText(value.ToString()); return {};
    case ZE_GRID_PROP_HEADBORDER: SetHeadBorderText(value.ToString()); return {};
    case ZE_GRID_PROP_FORMAT: {
        const Ze_WString text = value.ToString();
        if (ze_stricmpW(text, m_formatId) == 0)
            return {};
        // The id is stored whatever SelectFormat answers. Only an answer of 0 leads to the light
        // relayout here.
        m_formatId = text;
        if (SelectFormat(text) == 0)
            LightRelayout();
        return {};
    }
    case ZE_GRID_PROP_NODATATEXT:
    case ZE_GRID_PROP_NODATAIMAGE: {
        Ze_WString& field = id == ZE_GRID_PROP_NODATATEXT ? m_noDataText : m_noDataImage;
        const Ze_WString text = value.ToString();
        if (ze_stricmpW(text, field) == 0)
            return {};
        field = text;
        // The text and the image stand in for missing rows, so with rows present there is nothing
        // to redraw.
        if (GetRowCount() == 0)
            Repaint(ZE_GRID_PART_BODY);
        return {};
    }
    default: break;
    }
    int* field = IntField(m_settings, id);
    if (field == nullptr) {
        handled = false;
        return {};
    }
    const int next = IsColorProperty(id) ? ColorOf(value) : value.ToInteger();
    // An equal value ends here, so setting a property to what it already holds neither closes an
    // open edit nor lays the grid out again.
    if (next == *field)
        return {};
    *field = next;
    // Settings that change sizes or the scroll unit need a full relayout, the others just a
    // repaint. AutoEnter and ColSizing fall to the default, as they change nothing at once.
    switch (id) {
    case ZE_GRID_PROP_AUTOFIT:
    case ZE_GRID_PROP_MINWIDTH:
    case ZE_GRID_PROP_SCROLLCELL:
    case ZE_GRID_PROP_HEADHEIGHT:
    case ZE_GRID_PROP_ROWHEIGHT:
    case ZE_GRID_PROP_TOPSUMMARY: Relayout(1); break;
    // The new flag is already stored when the edit is closed, so EndEdit and RestartEdit both run
    // under the new value.
    case ZE_GRID_PROP_EDITABLE: {
        (void)EndEdit();
        Repaint(ZE_GRID_PART_ROW, GetCurRow());
        RestartEdit(-1);
        break;
    }
    case ZE_GRID_PROP_MULTISELECT:
        // MultiSelect overrules ColSelect without erasing it: with ColSelect 1, turning
        // MultiSelect on gives cellSelect 0, and turning it off brings back 1.
        m_settings.cellSelect = next == 0 ? m_settings.colSelect : 0;
        // With ColSelect off, cellSelect is 0 before and after, so no repaint is needed.
        if (m_settings.colSelect != 0)
            Repaint(ZE_GRID_PART_ROW, GetCurRow());
        break;
    case ZE_GRID_PROP_COLSELECT:
        // The same rule from the other side: while MultiSelect is on, the new ColSelect is only
        // remembered.
        m_settings.cellSelect = m_settings.multiSelect == 0 ? next : 0;
        if (m_settings.multiSelect == 0)
            Repaint(ZE_GRID_PART_ROW, GetCurRow());
        break;
    case ZE_GRID_PROP_USESELCOLOR:
    case ZE_GRID_PROP_BKSELCOLOR:
    case ZE_GRID_PROP_SELCOLOR:
        // The selection colours show on the current cell or on the current row, depending on which
        // of them is selected.
        if (m_settings.cellSelect != 0)
            Repaint(ZE_GRID_PART_CELL, GetCurRow(), m_view.curCell);
        else
            Repaint(ZE_GRID_PART_ROW, GetCurRow());
        break;
    case ZE_GRID_PROP_FILLAREA: Repaint(ZE_GRID_PART_BODY); break;
    case ZE_GRID_PROP_LINECOLOR: Repaint(ZE_GRID_PART_ALL); break;
    case ZE_GRID_PROP_BOLDHEAD:
        // The window lets go of its head font before the repaint, since the font depends on
        // BoldHead.
        if (m_window != nullptr)
            m_window->FreeHeadFont();
        Repaint(ZE_GRID_PART_HEAD);
        break;
    default: break;
    }
    return {};
}

Ze_Result Ze_Grid::SetBindDataset(const Ze_WString& id) {
    if (ze_stricmpW(id, m_bindDataset) == 0)
        return {};
    // An open edit belongs to the old dataset's row.
    (void)EndEdit();
    m_bindDataset = id;
    // Without a window, or with Redraw off, only the id is stored: the
    // creation, or Redraw coming back, binds it.
    if (!HasWindow() || GetRedraw() == 0)
        return {};
    // The binding comes first, so that the relayout works with the rows of the new dataset.
    Ze_Result result = Rebind();
    Relayout(0);
    return result;
}

// m_bindDataset is the id asked for, m_boundDataset the one last bound. If the id goes from A to B
// to C while Redraw is off, one later call drops A and binds C, and B is never bound.
Ze_Result Ze_Grid::Rebind() {
    if (ze_stricmpW(m_boundDataset, m_bindDataset) == 0)
        return {};
    if (!m_boundDataset.IsEmpty())
        (void)DeleteBind(m_boundDataset, nullptr, nullptr);
    // A binding that fails is not tried again for the same id; its failure
    // is the answer.
    m_boundDataset = m_bindDataset;
    return m_bindDataset.IsEmpty() ? Ze_Result() : AddBind(m_bindDataset, nullptr, nullptr);
}

// The text is kept as given, even if the code stays the same: going from SUNKEN to DEFAULT changes
// what is read back, but both are 3 and the window stays. Unknown words count as 3 too.
void Ze_Grid::SetBorderText(const Ze_WString& text) {
    m_borderText = text;
    const int code = BorderCodeOf(text, 3);
    if (code == m_settings.borderCode)
        return;
    m_settings.borderCode = code;
    if (m_window == nullptr || !HasWindow())
        return;
    // The edit has to end before its window is replaced; the returned value is kept for
    // RestartEdit.
    const int open = EndEdit();
    RecreateWindow();
    // With Redraw off, only the layout and the scroll bars are brought up to date, and
    // m_borderPending records that the border has changed.
    if (GetRedraw() == 0) {
        m_borderPending = 1;
        RecalcLayout();
        m_window->UpdateScrollBars();
    } else {
        LightRelayout();
    }
    RestartEdit(open);
}

// Unknown words, DEFAULT not among them, give 2, the code of RAISED. This border is not a window
// style, so repainting the head is enough.
void Ze_Grid::SetHeadBorderText(const Ze_WString& text) {
    m_headBorderText = text;
    const int code = BorderCodeOf(text, 2);
    if (code == m_settings.headBorderCode)
        return;
    m_settings.headBorderCode = code;
    Repaint(ZE_GRID_PART_HEAD);
}
