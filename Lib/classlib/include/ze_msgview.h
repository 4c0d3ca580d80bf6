// Message texts: the text of a code in the message table of a code page,
// messages and results laid out as display or log lines, and the system's
// text for a system error code.
#pragma once

#include "ze_format.h"
#include "ze_msgtable.h"
#include "ze_result.h"
#include "ze_string.h"

// Finds message texts. A table is chosen by code page (English, Korean,
// Japanese; English when no table fits; 0 is the process code page) and scanned from its first row, so
// the first row of a code wins. There is no fallback to another table for a
// code that the chosen table lacks.
class Ze_ErrorMsg {
public:
    // Over the library's tables.
    Ze_ErrorMsg() noexcept;
    // Over other tables: the fallback table and a directory that ends with
    // code page 0.
    Ze_ErrorMsg(const Ze_MsgRow* englishTable, const Ze_MsgTableDir* directory) noexcept
        : m_englishTable(englishTable), m_directory(directory) {}
    Ze_ErrorMsg(const Ze_ErrorMsg&) noexcept = default;
    Ze_ErrorMsg& operator=(const Ze_ErrorMsg&) noexcept = default;
    virtual ~Ze_ErrorMsg() = default;

    // 1 with out set to the code's text; 0 with out emptied when the table
    // chosen has no text for the code. The table is the directory row of
    // codePage, else the row of its active code page, else English.
    int GetMsg(unsigned int codePage, Ze_WString& out, int code) const;
    // The text used as a format for the arguments (typed, as in
    // Ze_WString::Format); 1 on success, 0 with out unchanged when the code
    // has no text.
    template <class... A>
    int GetPMsg(unsigned int codePage, Ze_WString& out, int code, const A&... args) const {
        return GetPMsgv(codePage, out, code, ZeFormatArgList(args...).View());
    }
    int GetPMsgv(unsigned int codePage, Ze_WString& out, int code, Ze_FormatArgs args) const;
    // The table row's text as stored (UTF-16), or null. Only the directory
    // row of codePage is looked for; without one the English table is used.
    const char16_t* GetMsgPtr(unsigned int codePage, int code) const;

private:
    // The table of a directory row for codePage; found is false without a row.
    const Ze_MsgRow* TableFor(unsigned int codePage, bool& found) const;
    static const char16_t* FindText(const Ze_MsgRow* table, int code);

    const Ze_MsgRow* m_englishTable;
    const Ze_MsgTableDir* m_directory;
};

// Field flags of Ze_MsgView::GetMsgStr, combined with |.
inline constexpr int ZE_MSG_CODE_HEX = 0x1;      // the code as "0x%08x"
inline constexpr int ZE_MSG_CODE_DECIMAL = 0x2;  // the code in decimal (without ZE_MSG_CODE_HEX)
inline constexpr int ZE_MSG_NUMBER1 = 0x10;
inline constexpr int ZE_MSG_NUMBER2 = 0x20;
inline constexpr int ZE_MSG_TIME = 0x100;
inline constexpr int ZE_MSG_MILLISECONDS = 0x200;
inline constexpr int ZE_MSG_DATE = 0x1000;
inline constexpr int ZE_MSG_SOURCE_FILE = 0x10000;
inline constexpr int ZE_MSG_SOURCE_NAME = 0x20000;  // the source file's name behind its last backslash
inline constexpr int ZE_MSG_LINE = 0x40000;
// The quote argument of GetMsgStr: fields written bare or between quoteChar.
inline constexpr int ZE_MSG_UNQUOTED = 0;
inline constexpr int ZE_MSG_QUOTED = 1;

// Lays out a message, a message list or a result as text. Flags select the
// fields in front of the text, each written as quote, contents, quote and
// separator (quote only when quote is non-zero):
//   0x1000 date, 0x100 time, 0x200 milliseconds (one field; times are never
//   filled, so "00-00-00" and zeros); 0x10 number1, 0x20 number2; 0x10000
//   the source file, 0x20000 its name behind the last backslash; 0x40000
//   the line; 1 the code as "0x%08x", else 2 the code in decimal.
// The message text follows in quotes, its "%s" placeholders filled with the
// message's arguments in order ("(null)" when they run out); any other
// percent sequence stays as written.
class Ze_MsgView {
public:
    Ze_MsgView() noexcept = default;
    Ze_MsgView(const Ze_MsgView&) noexcept = default;
    Ze_MsgView& operator=(const Ze_MsgView&) noexcept = default;
    virtual ~Ze_MsgView() = default;

    // One message as one line: 1; 0 for a null message (out untouched) or a
    // code without text (out emptied).
    int GetMsgStr(unsigned int codePage, Ze_WString& out, const Ze_Message* msg, int flags, char16_t separator,
                  int quote, char16_t quoteChar) const;
    // Each message's line, or "(null)" when it has none, each followed by LF:
    // 1; 0 for a null list (out untouched).
    int GetMsgStr(unsigned int codePage, Ze_WString& out, const Ze_MessageList* list, int flags, char16_t separator,
                  int quote, char16_t quoteChar) const;
    // The list form on the result's messages; 0 for a null result or one
    // without messages (out untouched).
    int GetMsgStr(unsigned int codePage, Ze_WString& out, const Ze_Result* result, int flags, char16_t separator,
                  int quote, char16_t quoteChar) const;
};

// The system's text for a system error code.
// out becomes "<code>:<text>" ("Unknown error." when the system has no text);
// returns out's data.
const char16_t* ZeSysErrorStr(int code, Ze_WString& out);
// The text alone, or "Unknown error.".
Ze_WString ZeSysErrorStr(int code);
// The "<code>:<text>" form copied into buffer (at most size - 1 characters,
// always terminated); the buffer, or null when size < 1 or buffer is null.
char16_t* ze_syserrstr(int code, char16_t* buffer, int size);
