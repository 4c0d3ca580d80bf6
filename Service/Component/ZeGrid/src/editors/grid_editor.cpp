// The editor host's edit: opening over a cell with the editor its edit
// kind takes, writing a changed text back, closing, and following the
// dataset while open.
#include "editors/grid_editor.h"

#include <utility>

#include "editors/grid_combo_edit.h"
#include "editors/grid_edit_rules.h"
#include "editors/grid_notify.h"
#include "editors/grid_num_edit.h"
#include "editors/grid_text_edit.h"
#include "grid/grid.h"
#include "grid/grid_codes.h"
#include "osl/controls/combobox.h"
#include "osl/controls/controls.h"
#include "osl/controls/edit.h"
#include "osl/ui/ime.h"
#include "osl/ui/input.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"
#include "typed_text_lost.h"
#include "ze_context.h"
#include "ze_dataset.h"
#include "ze_datasetcomp.h"
#include "ze_exprdataset.h"

namespace {

constexpr char16_t kHostClass[] = u"ZeGridEditor";
constexpr int kHostId = 1;

void RegisterHostClass() {
    osl::WNDCLASS existing{};
    if (osl::GetClassInfo(nullptr, kHostClass, &existing))
        return;
    osl::WNDCLASS wc{};
    wc.lpfnWndProc = &osl::DefWindowProc;
    wc.lpszClassName = kHostClass;
    (void)osl::RegisterClass(&wc);
}

// Holds a flag up for one scope.
class FlagUp {
public:
    explicit FlagUp(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagUp() { m_flag = false; }
    FlagUp(const FlagUp&) = delete;
    FlagUp& operator=(const FlagUp&) = delete;

private:
    bool& m_flag;
};

bool IsEmptyRect(const osl::RECT& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

bool IsMaskKind(int kind) {
    return kind == ze_GridEditMaskInteger || kind == ze_GridEditMaskNumber;
}

// The kinds that type only digits or letters have no use for an input
// method.
bool TakesNoIme(int kind) {
    return kind == ze_GridEditInteger || kind == ze_GridEditNumber || kind == ze_GridEditNumChar ||
           kind == ze_GridEditAlpha || kind == ze_GridEditAlnum || kind == ze_GridEditDate;
}

}  // namespace

Ze_GridEditor::Ze_GridEditor(Ze_Grid& grid) : m_grid(grid) {}

Ze_GridEditor::~Ze_GridEditor() {
    Destroy();
}

void Ze_GridEditor::Destroy() {
    // Windows that end tell the grid nothing: it may be ending itself.
    m_gridWindow = nullptr;
    // The editors go first, while their host still exists.
    m_combo.reset();
    m_number.reset();
    m_text.reset();
    const osl::HWND window = m_window;
    Unsubclass();
    if (window != nullptr && osl::IsWindow(window))
        (void)osl::DestroyWindow(window);
    ForgetRecord();
}

void Ze_GridEditor::ForgetRecord() noexcept {
    m_record = 0;
    m_row = -1;
    m_cell = -1;
}

int Ze_GridEditor::RecordRow() {
    const Ze_Dataset* rows = m_grid.GetBindDataset();
    m_row = rows != nullptr ? rows->FindRecordRow(m_record) : -1;
    if (m_row >= 0)
        m_lastRow = m_row;
    return m_row;
}

int Ze_GridEditor::IsVisible() const {
    return m_window != nullptr && osl::IsWindowVisible(m_window) ? 1 : 0;
}

bool Ze_GridEditor::OwnsWindow(osl::HWND window) const {
    if (window == nullptr || m_window == nullptr)
        return false;
    return window == m_window || (m_text != nullptr && window == m_text->GetHandle()) ||
           (m_number != nullptr && window == m_number->GetHandle()) ||
           (m_combo != nullptr && window == m_combo->GetHandle());
}

bool Ze_GridEditor::IsGridFamily(osl::HWND window) const {
    return window != nullptr && (window == m_gridWindow || OwnsWindow(window) ||
                                 (m_gridWindow != nullptr && osl::IsChild(m_gridWindow, window)));
}

void Ze_GridEditor::Notify(osl::WORD code, osl::LPARAM lParam) const {
    ZeGridNotify(m_gridWindow, code, lParam);
}

bool Ze_GridEditor::MakeWindows() {
    if (m_window != nullptr)
        return true;
    if (!osl::InitCommonControls())
        return false;
    RegisterHostClass();
    const osl::HWND window = osl::CreateWindowEx(
        0, kHostClass, u"", osl::WS_CHILD | osl::WS_CLIPSIBLINGS | osl::WS_CLIPCHILDREN, 0, 0, 0, 0, m_gridWindow,
        reinterpret_cast<osl::HMENU>(static_cast<osl::UINT_PTR>(kHostId)), nullptr, nullptr);
    if (window == nullptr)
        return false;
    Subclass(window);
    (void)osl::EnableWindow(window, osl::FALSE);
    m_text = std::make_unique<Ze_GridTextEdit>(*this);
    m_number = std::make_unique<Ze_GridNumEdit>(*this);
    // Without its editors the host opens nothing: an editor that is not
    // there would read as an empty text and wipe the cell.
    if (!m_text->Create() || !m_number->Create()) {
        Destroy();
        return false;
    }
    const auto font = reinterpret_cast<osl::WPARAM>(m_grid.GetFont());
    (void)osl::SendMessage(m_text->GetHandle(), osl::WM_SETFONT, font, 0);
    (void)osl::SendMessage(m_number->GetHandle(), osl::WM_SETFONT, font, 0);
    return true;
}

void Ze_GridEditor::BeginEdit(osl::HWND gridWindow, int row, int cell) {
    if (m_grid.Settings().editable == 0 || row < 0 || cell < 0 || gridWindow == nullptr || m_writing)
        return;
    Ze_Dataset* rows = m_grid.GetBindDataset();
    const std::uint64_t record = rows != nullptr ? rows->GetRecordId(row) : 0;
    if (record == 0)
        return;
    // An open on its way to this very cell of this record opens it itself
    // once its event has run; another open here would fire the event again.
    if (m_opening && record == m_record && cell == m_cell)
        return;
    if (m_window != nullptr && m_gridWindow != gridWindow)
        Destroy();
    m_gridWindow = gridWindow;
    int kind = m_grid.GetEditKind(row, cell);
    bool noIme = false;
    if (kind == 0)
        return;
    const Ze_GridCell* bodyCell = m_grid.Format().body.GetItem(cell);
    if (bodyCell == nullptr || kind == ze_GridEditCheckbox)
        return;
    if (bodyCell->edit.useIme == 0)
        noIme = true;
    const osl::RECT rect = m_grid.GetCellRect(row, cell, 0);
    if (IsEmptyRect(rect))
        return;
    const bool sameCell = IsVisible() != 0 && record == m_record && cell == m_cell;
    int limit = bodyCell->edit.limit;
    int imeMode = bodyCell->edit.imeMode;
    const int col = rows->GetColIndex(bodyCell->colid);
    const Ze_ColInfo* column = col >= 0 ? rows->GetColInfo(col) : nullptr;
    if (column == nullptr)
        return;
    if (kind == ze_GridEditNormal &&
        (column->type == ZE_COL_INT || column->type == ZE_COL_DECIMAL || column->type == ZE_COL_DATE)) {
        kind = column->type == ZE_COL_INT       ? ze_GridEditInteger
               : column->type == ZE_COL_DECIMAL ? ze_GridEditNumber
                                                : ze_GridEditDate;
        if (kind == ze_GridEditDate && (limit == 0 || limit > 8))
            limit = 8;
        imeMode = 0;
        noIme = true;
    } else if (!sameCell && TakesNoIme(kind)) {
        imeMode = 0;
        noIme = true;
    }
    if (!MakeWindows())
        return;
    // Only now is the cell the editor's: a stop above leaves an open edit
    // on its own cell.
    m_kind = kind;
    m_noIme = noIme;
    m_limit = limit;
    m_imeMode = imeMode;
    m_record = record;
    m_row = row;
    m_lastRow = row;
    m_cell = cell;
    if (!sameCell)
        m_decimals = bodyCell->display.mask.Find(u'#') >= 0 ? bodyCell->display.decimals : -1;
    Ze_Variant value;
    rows->GetColumn(row, col, value);
    m_startText = value.ToString();

    if (kind == ze_GridEditCombo) {
        Ze_DatasetComp* comp = m_grid.GetContext() != nullptr && !bodyCell->edit.comboDataset.IsEmpty()
                                   ? m_grid.GetContext()->GetDatasetComp(bodyCell->edit.comboDataset)
                                   : nullptr;
        m_comboDataset = comp != nullptr ? comp->GetExprDataset() : nullptr;
        m_comboCol = bodyCell->edit.comboCol;
        m_comboText = bodyCell->edit.comboText;
        m_comboFilter = bodyCell->edit.comboFilter;
        m_comboSelText = bodyCell->edit.comboSelText;
        m_comboSelection = SelectionOfStart();
    } else {
        SetEditorText(m_startText);
    }
    const bool wasCurrent = m_grid.GetCurRow() == row;
    const unsigned serial = ++m_opens;
    m_opening = true;
    Notify(ZE_GRIDN_ENTEREDIT, 1);
    const bool stands = OpeningStands(serial, wasCurrent);
    m_opening = false;
    if (!stands)
        return;
    // The record may have moved while the event ran.
    const osl::RECT at = m_grid.GetCellRect(m_row, m_cell, 0);
    if (IsEmptyRect(at)) {
        ForgetRecord();
        return;
    }
    (void)osl::MoveWindow(m_window, at.left, at.top, at.right - at.left, at.bottom - at.top, osl::TRUE);
    (void)osl::ShowWindow(m_window, osl::SW_SHOWNORMAL);
    (void)osl::EnableWindow(m_window, osl::TRUE);
    const osl::HWND focus = osl::GetFocus();
    const bool gridHasFocus = focus == m_gridWindow || focus == m_window;
    if (kind == ze_GridEditCombo) {
        (void)osl::SipShowIM(osl::SIPF_OFF);
        m_text->Hide();
        m_number->Hide();
        if (m_combo == nullptr)
            m_combo = std::make_unique<Ze_GridComboEdit>(*this);
        osl::RECT client{};
        (void)osl::GetClientRect(m_window, &client);
        Ze_GridComboFill fill;
        fill.rect = client;
        fill.selection = m_comboSelection;
        fill.rowHeight = m_grid.Settings().rowHeight;
        fill.dataset = m_comboDataset;
        fill.scriptContext = m_grid.GetContainedContext();
        fill.filter = m_comboFilter;
        fill.column = m_comboCol;
        fill.textColumn = m_comboText;
        fill.font = static_cast<osl::HFONT>(m_grid.GetFont());
        if (!m_combo->Fill(fill))
            return;
        // The filter may have moved the rows: the pick is looked up anew.
        m_comboSelection = SelectionOfStart();
        (void)osl::SendMessage(m_combo->GetHandle(), osl::CB_SETCURSEL, static_cast<osl::WPARAM>(m_comboSelection), 0);
        ShowEditor(m_combo->GetHandle());
        if (gridHasFocus)
            (void)osl::SetFocus(m_combo->GetHandle());
        return;
    }
    if (m_combo != nullptr)
        m_combo->Hide();
    if (kind == ze_GridEditExpand) {
        (void)osl::SipShowIM(osl::SIPF_OFF);
        m_text->Hide();
        m_number->Hide();
        osl::InvalidateRect(m_window, nullptr, osl::TRUE);
        if (focus == m_gridWindow)
            (void)osl::SetFocus(m_window);
        return;
    }
    Ze_GridEditorChild& shown =
        IsMaskKind(kind) ? static_cast<Ze_GridEditorChild&>(*m_number) : static_cast<Ze_GridEditorChild&>(*m_text);
    Ze_GridEditorChild& hidden =
        IsMaskKind(kind) ? static_cast<Ze_GridEditorChild&>(*m_text) : static_cast<Ze_GridEditorChild&>(*m_number);
    hidden.Hide();
    LayOutChildren();
    ShowEditor(shown.GetHandle());
    (void)osl::SendMessage(shown.GetHandle(), osl::EM_SETSEL, 0, -1);
    (void)osl::SipShowIM(osl::SIPF_ON);
    if (gridHasFocus)
        (void)osl::SetFocus(shown.GetHandle());
}

bool Ze_GridEditor::OpeningStands(unsigned serial, bool wasCurrent) {
    const auto superseded = [&] {
        return serial != m_opens || m_window == nullptr || m_cell < 0 || RecordRow() < 0;
    };
    // A later open took over, the record was deleted, the rows were
    // replaced or the window went.
    if (superseded())
        return false;
    // An insert makes the new row current: the editor opens on the record
    // the user chose, so that record becomes current again.
    if (wasCurrent && m_grid.GetCurRow() != m_row)
        (void)m_grid.MoveCurrent(m_grid.GetCurRow(), m_grid.GetCurCell(), m_row, m_cell);
    if (superseded())
        return false;
    if (!wasCurrent || m_grid.GetCurRow() == m_row)
        return true;
    // The dataset refused the move back: nothing typed may land elsewhere.
    ForgetRecord();
    return false;
}

void Ze_GridEditor::FocusTextEditor() const {
    if (m_text != nullptr && m_text->GetHandle() != nullptr && osl::IsWindowVisible(m_text->GetHandle()))
        (void)osl::SetFocus(m_text->GetHandle());
}

void Ze_GridEditor::ShowEditor(osl::HWND editor) {
    if (editor == nullptr)
        return;
    (void)osl::ShowWindow(editor, osl::SW_SHOW);
    (void)osl::EnableWindow(editor, osl::TRUE);
}

void Ze_GridEditor::SetEditorText(const Ze_WString& text) {
    if (IsMaskKind(m_kind)) {
        if (m_number != nullptr)
            m_number->SetNumberText(text);
    } else if (m_text != nullptr && m_text->GetHandle() != nullptr) {
        (void)osl::SendMessage(m_text->GetHandle(), osl::WM_SETTEXT, 0,
                               reinterpret_cast<osl::LPARAM>(static_cast<const char16_t*>(text)));
    }
}

int Ze_GridEditor::SelectionOfStart() const {
    const Ze_Dataset* rows = m_comboDataset != nullptr ? m_comboDataset->GetDataset() : nullptr;
    if (rows == nullptr || m_comboCol.IsEmpty())
        return -1;
    return rows->LookupDataRow(m_comboCol, m_startText);
}

void Ze_GridEditor::LayOutChildren() {
    if (m_window == nullptr || m_text == nullptr)
        return;
    osl::RECT client{};
    (void)osl::GetClientRect(m_window, &client);
    const int narrower = m_kind == ze_GridEditCombo || m_kind == ze_GridEditExpand ? 16 : 0;
    const int width = client.right - narrower > 0 ? client.right - narrower : 0;
    (void)osl::MoveWindow(m_text->GetHandle(), 0, 0, width, client.bottom, osl::TRUE);
    if (m_number != nullptr)
        (void)osl::MoveWindow(m_number->GetHandle(), 0, 0, client.right, client.bottom, osl::TRUE);
}

Ze_WString Ze_GridEditor::GetEditText() const {
    switch (m_kind) {
    case ze_GridEditCombo: return m_combo != nullptr ? m_combo->SelectedValue() : Ze_WString();
    case ze_GridEditExpand: return m_startText;
    case ze_GridEditMaskInteger:
    case ze_GridEditMaskNumber: return m_number != nullptr ? m_number->GetNumberText() : Ze_WString();
    default: {
        // The whole text: a long value is never cut.
        const std::u16string text = ZeGridWindowText(m_text != nullptr ? m_text->GetHandle() : nullptr);
        return Ze_WString(text.c_str());
    }
    }
}

bool Ze_GridEditor::WriteIfChanged(const Ze_WString& text) {
    // A combo with nothing picked has nothing to write: the cell keeps
    // its value rather than losing it to an empty text.
    if (m_kind == ze_GridEditCombo && (m_combo == nullptr || m_combo->Selection() < 0))
        return false;
    // Exact comparison: a change of letter case is a change.
    if (text.Compare(m_startText) == 0)
        return false;
    if (RecordRow() < 0) {
        ReportLost(text);
        // Told once: the text counts as settled, so the close that follows
        // does not tell it again.
        m_startText = text;
        return false;
    }
    const Ze_Variant value = text.IsEmpty() ? Ze_Variant() : Ze_Variant(text);
    const FlagUp writing(m_writing);
    return m_grid.SetCellValue(m_row, m_cell, value) != 0;
}

void Ze_GridEditor::ReportLost(const Ze_WString& text) const {
    const Ze_GridCell* bodyCell = m_grid.Format().body.GetItem(m_cell);
    // The row where the record last stood.
    Ze_LostText lost;
    lost.datasetId = m_grid.BindDatasetId();
    lost.row = m_lastRow;
    lost.column = bodyCell != nullptr ? bodyCell->colid : Ze_WString();
    lost.recordText = m_startText;
    lost.typed = text;
    ZeReportLostText(m_grid, lost);
}

void Ze_GridEditor::FinishEdit() {
    Close(true);
}

void Ze_GridEditor::DropEdit() {
    Close(false);
}

int Ze_GridEditor::EndEditOfMovedRows() {
    // An open on its way follows its record by itself; a write under way
    // closes the editor when it is done.
    if (m_record == 0 || m_writing || IsVisible() == 0)
        return 0;
    const int before = m_row;
    if (RecordRow() == before)
        return 0;
    // Written before the change when the dataset told of it; else now, in
    // the record wherever it went, or reported lost with it.
    FinishEdit();
    return 1;
}

void Ze_GridEditor::Close(bool write) {
    // An open whose event is running gives up: its rows were replaced.
    if (IsVisible() == 0 && m_opening)
        ForgetRecord();
    if (m_writing) {
        m_closeAsked = true;
        return;
    }
    if (IsVisible() == 0 || m_record == 0 || m_cell < 0)
        return;
    const Ze_WString text = GetEditText();
    if (write)
        (void)WriteIfChanged(text);
    else if (m_kind != ze_GridEditCombo && text.Compare(m_startText) != 0)
        ReportLost(text);
    Hide();
}

void Ze_GridEditor::Hide() {
    m_closeAsked = false;
    Notify(ZE_GRIDN_ENTEREDIT, 0);
    if (m_window == nullptr)
        return;
    (void)osl::SipShowIM(osl::SIPF_OFF);
    const osl::HWND focus = osl::GetFocus();
    const bool focusInside = OwnsWindow(focus);
    for (Ze_GridEditorChild* editor :
         {static_cast<Ze_GridEditorChild*>(m_text.get()), static_cast<Ze_GridEditorChild*>(m_number.get()),
          static_cast<Ze_GridEditorChild*>(m_combo.get())})
        if (editor != nullptr)
            editor->Hide();
    (void)osl::ShowWindow(m_window, osl::SW_HIDE);
    (void)osl::EnableWindow(m_window, osl::FALSE);
    if (focusInside && m_gridWindow != nullptr)
        (void)osl::SetFocus(m_gridWindow);
    ForgetRecord();
}

void Ze_GridEditor::CommitEdit() {
    if (m_record == 0 || m_cell < 0 || m_writing)
        return;
    const int before = m_row;
    const Ze_WString text = GetEditText();
    // A refused write keeps the start text, so the typed text stays a
    // change to be written again.
    if (WriteIfChanged(text))
        m_startText = text;
    CloseWhenMoved(before);
}

void Ze_GridEditor::CloseWhenMoved(int before) {
    // The record's change events may have moved or removed it, or asked
    // the editor to close: it does not stay over another record's cell.
    if (IsVisible() != 0 && (std::exchange(m_closeAsked, false) || RecordRow() != before))
        Close(false);
}

void Ze_GridEditor::EnterDown() {
    const std::uint64_t record = m_record;
    const int cell = m_cell;
    const int before = m_row;
    const bool wasCurrent = before == m_grid.GetCurRow();
    const bool wasOpen = IsVisible() != 0;
    CommitEdit();
    if (record == 0) {
        Notify(ZE_GRIDN_ENTERDOWN, 0);
        return;
    }
    const Ze_Dataset* rows = m_grid.GetBindDataset();
    const int row = rows != nullptr ? rows->FindRecordRow(record) : -1;
    if (row < 0) {
        // As after a click whose record went: AutoEnter opens the current
        // cell.
        m_grid.RestartEdit(-1);
        return;
    }
    if (wasCurrent && m_grid.GetCurRow() != row) {
        (void)m_grid.MoveCurrent(m_grid.GetCurRow(), m_grid.GetCurCell(), row, cell);
        // The dataset refused the move back: Enter names no other record.
        if (m_grid.GetCurRow() != row)
            return;
    }
    // The write's change events closed the editor (its record or the
    // current row moved): it opens again over the record, as Enter leaves
    // it, where the cell may still be edited.
    if (wasOpen && IsVisible() == 0)
        m_grid.RestartEdit(1);
    Notify(ZE_GRIDN_ENTERDOWN, 0);
}

void Ze_GridEditor::Refresh() {
    if (m_window == nullptr || m_grid.Settings().editable == 0 || m_cell < 0 || RecordRow() < 0 ||
        m_grid.CanEdit(m_row, m_cell, 1, 0) == 0)
        return;
    const Ze_Dataset* rows = m_grid.GetBindDataset();
    const Ze_GridCell* bodyCell = m_grid.Format().body.GetItem(m_cell);
    if (rows == nullptr || bodyCell == nullptr)
        return;
    Ze_Variant value;
    rows->GetColumn(m_row, bodyCell->colid, value);
    const Ze_WString text = value.ToString();
    // Only a new value of this cell replaces what the editor shows, so
    // that a change elsewhere in the row leaves the typed text alone.
    if (text.Compare(m_startText) == 0)
        return;
    // A text typed over the old value gives way to the new one: told once,
    // as a text the record could not take.
    if (m_kind != ze_GridEditCombo && !m_writing) {
        const Ze_WString typed = GetEditText();
        if (ZeTypedTextLostTo(m_startText, typed, text))
            ReportLost(typed);
    }
    m_startText = text;
    if (m_kind == ze_GridEditCombo) {
        // The list's items stand for the records it was filled with.
        m_comboSelection = m_combo != nullptr ? m_combo->ItemOfRow(SelectionOfStart()) : -1;
        if (m_combo != nullptr && m_combo->GetHandle() != nullptr)
            (void)osl::SendMessage(m_combo->GetHandle(), osl::CB_SETCURSEL, static_cast<osl::WPARAM>(m_comboSelection),
                                   0);
        return;
    }
    SetEditorText(text);
    if (m_kind == ze_GridEditExpand)
        osl::InvalidateRect(m_window, nullptr, osl::TRUE);
}

void Ze_GridEditor::OnComboCloseUp() {
    if (m_combo == nullptr || m_record == 0 || m_cell < 0)
        return;
    const int selected = m_combo->Selection();
    if (selected >= 0)
        m_comboSelection = selected;
    if (m_comboDataset != nullptr) {
        const int before = RecordRow();
        const Ze_WString value = m_combo->ValueAt(m_comboSelection, m_comboCol);
        if (WriteIfChanged(value))
            m_startText = value;
        CloseWhenMoved(before);
    }
    if (m_window != nullptr)
        osl::InvalidateRect(m_window, nullptr, osl::TRUE);
}
