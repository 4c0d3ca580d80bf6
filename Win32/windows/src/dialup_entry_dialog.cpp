// CDialUpEntryDialog: lists every phone-book entry (however many there are)
// except those whose names begin with '`', selects the remembered entry by
// prefix, and enables the list only while automatic dial-up is checked. It
// fits the screen, its text wrapped.
#include "dialup_entry_dialog.h"

#include <new>
#include <vector>

#include "dialog_fit_internal.h"
#include "osl/controls/controls.h"
#include "osl/dialup/ras.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/msgbox.h"

using namespace osl;

namespace {

// A phone book of up to 20 entries is read in a single call. A longer one costs a second call,
// made with the size that the first one reports.
constexpr DWORD kFirstTryEntries = 20;
constexpr char16_t kHiddenEntryMark = u'`';
constexpr char16_t kErrorCaption[] = u"Error";

// Reads the default phone book, growing the buffer to the size the layer
// asks for. False with the failure's message box text.
bool ReadEntries(std::vector<RASENTRYNAME>& entries, const char16_t** failure) {
    try {
        DWORD count = 0;
        entries.assign(kFirstTryEntries, RASENTRYNAME{});
        // Two attempts are enough when the book does not grow between them. If the second buffer
        // is too small as well, the loop ends and the caller gets the failure text, so a changing
        // book cannot hold the dialog up for good.
        for (int attempt = 0; attempt < 2; ++attempt) {
            // RAS reads the structure size from the first element before it fills the array. The
            // assign below zeroes that element again, so the size is set anew on each attempt.
            entries[0].dwSize = sizeof(RASENTRYNAME);
            DWORD size = static_cast<DWORD>(entries.size() * sizeof(RASENTRYNAME));
            DWORD error = RasEnumEntries(nullptr, nullptr, entries.data(), &size, &count);
            if (error == 0) {
                // Cuts off the unused tail of the buffer. A count of 0 leaves an empty vector and
                // still counts as success.
                entries.resize(count);
                return true;
            }
            if (error != ERROR_BUFFER_TOO_SMALL)
                break;
            // The size comes back in bytes. The division rounds down and the extra element covers
            // any remainder, so a size of exactly 25 entries makes room for 26.
            entries.assign(size / sizeof(RASENTRYNAME) + 1, RASENTRYNAME{});
        }
        *failure = u"Could not obtain RAS entries";
    } catch (const std::bad_alloc&) {
        *failure = u"Not enough memory";
    }
    return false;
}

}  // namespace

DialogTemplate CDialUpEntryDialog::DefaultTemplate() {
    DialogTemplate t;
    t.id = kTemplateId;
    t.caption = u"RAS connection";
    t.style = DS_MODALFRAME | DS_CENTER | WS_SYSMENU;
    t.size = SIZE{146, 50};
    // Rectangles are left, top, right and bottom in dialog units: 5 to 141 leaves a margin of 5 on
    // both sides of the 146 wide box.
    t.items = {
        {WC_BUTTON, kUseAutoDialId, u"Use Auto Dial", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, RECT{5, 2, 141, 11}},
        {WC_STATIC, -1, u"Chose the Dial Up network connection used to dial the internet", SS_RIGHT | WS_VISIBLE,
         RECT{5, 11, 141, 26}},
        {WC_COMBOBOX, kEntryListId, u"", CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP | WS_VISIBLE, RECT{5, 26, 141, 37}},
        {WC_BUTTON, IDOK, u"OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, RECT{5, 38, 141, 48}},
    };
    return t;
}

CDialUpEntryDialog::CDialUpEntryDialog(CWnd* parent, DialogTemplate dialogTemplate)
    : CDialog(std::move(dialogTemplate), parent) {
    InitCommonControls();
}

void CDialUpEntryDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kEntryListId, m_entryList);
    DDX_Check(dx, kUseAutoDialId, m_checkState);
}

BOOL CDialUpEntryDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // Fitting changes the dialog's size, so it comes before the centring, which needs the final
    // one. m_entryList has to be bound by DoDataExchange before FillEntryList sends it messages.
    ze_windows_detail::FitDialogToScreen(m_hWnd);
    CenterWindow();
    if (m_useAutoDial == 1)
        osl::SendMessage(GetDlgItem(kUseAutoDialId), BM_SETCHECK, BST_CHECKED, 0);
    FillEntryList();
    return TRUE;
}

// When the phone book cannot be read, the user sees the reason and the list keeps its content and
// its enabled state.
void CDialUpEntryDialog::FillEntryList() {
    std::vector<RASENTRYNAME> entries;
    const char16_t* failure = nullptr;
    if (!ReadEntries(entries, &failure)) {
        osl::MessageBox(m_hWnd, failure, kErrorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_entryList.SendMessage(CB_RESETCONTENT);
    for (const RASENTRYNAME& entry : entries) {
        if (entry.szEntryName[0] != kHiddenEntryMark)
            m_entryList.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.szEntryName));
    }
    // The list was just reset, so a remembered name that matches nothing leaves no entry selected.
    // Without a remembered name the first entry in sorted order is taken.
    if (!m_entryName.IsEmpty())
        m_entryList.SendMessage(CB_SELECTSTRING, 0,
                                reinterpret_cast<LPARAM>(static_cast<const char16_t*>(m_entryName)));
    else
        m_entryList.SendMessage(CB_SETCURSEL, 0);
    m_entryList.EnableWindow(m_useAutoDial != 0 ? TRUE : FALSE);
}

bool CDialUpEntryDialog::IsChecked() const {
    // Asks the control itself, because m_useAutoDial does not follow the clicks and changes only
    // in OnOK.
    return osl::SendMessage(GetDlgItem(kUseAutoDialId), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

BOOL CDialUpEntryDialog::OnCmdMsg(UINT id, int code) {
    if (id == static_cast<UINT>(kUseAutoDialId) && code == BN_CLICKED) {
        m_entryList.EnableWindow(IsChecked() ? TRUE : FALSE);
        return TRUE;
    }
    return CDialog::OnCmdMsg(id, code);
}

// The controls are read before the base class closes the dialog. Unchecking keeps m_entryName, so
// the earlier choice is still there when dial-up is switched on again.
void CDialUpEntryDialog::OnOK() {
    if (IsChecked()) {
        m_useAutoDial = 1;
        m_entryName = Ze_WString(m_entryList.GetWindowText().c_str());
    } else {
        m_useAutoDial = 0;
    }
    CDialog::OnOK();
}
