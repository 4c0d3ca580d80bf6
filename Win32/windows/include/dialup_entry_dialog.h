// CDialUpEntryDialog: the modal dialog in which the user switches automatic
// dial-up on or off and picks the phone-book entry to dial. The caller fills
// m_useAutoDial and m_entryName, runs DoModal and reads them back after IDOK.
#pragma once

#include "osl/appfw/dialog.h"
#include "ze_string.h"

class CDialUpEntryDialog : public osl::CDialog {
public:
    static constexpr osl::UINT kTemplateId = 138;
    static constexpr int kUseAutoDialId = 1007;
    static constexpr int kEntryListId = 1006;

    // The program's own template.
    static osl::DialogTemplate DefaultTemplate();

    explicit CDialUpEntryDialog(osl::CWnd* parent = nullptr, osl::DialogTemplate dialogTemplate = DefaultTemplate());

    int m_useAutoDial = 0;
    Ze_WString m_entryName;

protected:
    osl::BOOL OnInitDialog() override;
    void DoDataExchange(osl::CDataExchange* dx) override;
    void OnOK() override;
    osl::BOOL OnCmdMsg(osl::UINT id, int code) override;

private:
    void FillEntryList();
    bool IsChecked() const;

    osl::CWnd m_entryList;
    int m_checkState = 0;
};
