// Looking up message texts in the tables of the code pages.
#include "ze_codepage.h"
#include "ze_msgview.h"

Ze_ErrorMsg::Ze_ErrorMsg() noexcept : m_englishTable(ze_MsgTableEnglish), m_directory(ze_MsgTableDirectory) {}

// found is separate from the result because a listed code page may carry a null table. A row with
// code page 0 ends the directory.
const Ze_MsgRow* Ze_ErrorMsg::TableFor(unsigned int codePage, bool& found) const {
    found = false;
    if (m_directory == nullptr)
        return nullptr;
    for (const Ze_MsgTableDir* row = m_directory; row->codePage != 0; ++row) {
        if (row->codePage == codePage) {
            found = true;
            return row->table;
        }
    }
    return nullptr;
}

// A null text ends the table, and the first row with the code wins.
const char16_t* Ze_ErrorMsg::FindText(const Ze_MsgRow* table, int code) {
    if (table == nullptr)
        return nullptr;
    for (const Ze_MsgRow* row = table; row->text != nullptr; ++row)
        if (row->code == code)
            return row->text;
    return nullptr;
}

// The table is chosen in steps: the exact code page, then the page that ze_activecodepage gives
// for it, then English. The choice depends on the page alone, so a code absent from the chosen
// table returns 0 with out emptied.
int Ze_ErrorMsg::GetMsg(unsigned int codePage, Ze_WString& out, int code) const {
    if (codePage == 0)
        codePage = ZeGetLocaleCP();
    bool found = false;
    const Ze_MsgRow* table = TableFor(codePage, found);
    if (!found)
        table = TableFor(ze_activecodepage(codePage), found);
    if (!found)
        table = m_englishTable;
    // The tables hold UTF-16 text, so no code page conversion is needed.
    const char16_t* text = FindText(table, code);
    if (text == nullptr) {
        out.Empty();
        return 0;
    }
    out.Set(text, -1);
    return 1;
}

// When the code has no text, out keeps its old content, unlike in GetMsg.
int Ze_ErrorMsg::GetPMsgv(unsigned int codePage, Ze_WString& out, int code, Ze_FormatArgs args) const {
    Ze_WString format;
    if (GetMsg(codePage, format, code) == 0)
        return 0;
    out.Formatv(format, args);
    return 1;
}

// Goes from the exact page straight to English. The result points at the table's own text, so
// callers must not free it.
const char16_t* Ze_ErrorMsg::GetMsgPtr(unsigned int codePage, int code) const {
    if (codePage == 0)
        codePage = ZeGetLocaleCP();
    bool found = false;
    const Ze_MsgRow* table = TableFor(codePage, found);
    return FindText(found ? table : m_englishTable, code);
}
