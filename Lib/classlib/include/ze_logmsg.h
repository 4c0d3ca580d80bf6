// Log lines: the text of a log file read into records of thirteen text
// columns by one of four line layouts, message texts rebuilt from the code
// and arguments on a line, and records that share their first two columns
// linked in pairs.
#pragma once

#include "ze_buffer.h"
#include "ze_objlist.h"
#include "ze_string.h"
#include "ze_strlist.h"

class Ze_LogMsg {
public:
    static constexpr int kColumns = 13;

    Ze_LogMsg() = default;
    Ze_LogMsg(const Ze_LogMsg& other) = default;
    Ze_LogMsg& operator=(const Ze_LogMsg& other) = default;
    virtual ~Ze_LogMsg() = default;

    void Assign(const Ze_LogMsg& other) { *this = other; }
    // Empty columns, no pair.
    void Clear();
    // Column n, counted from 1 (1..13).
    Ze_WString& Column(int n);
    const Ze_WString& Column(int n) const;

    static void InitWithMemory(Ze_LogMsg* p);
    static void FreeWithMemory(Ze_LogMsg* p);

    Ze_WString column1;  // first pairing key
    Ze_WString column2;  // second pairing key
    Ze_WString column3;
    Ze_WString column4;
    Ze_WString column5;  // the message code as hexadecimal text
    Ze_WString column6;
    Ze_WString column7;
    Ze_WString column8;
    Ze_WString column9;
    Ze_WString column10;
    Ze_WString column11;
    Ze_WString column12;
    Ze_WString column13;  // the message text, or the whole line when it is too short
    // Index of the record paired with this one; -1 for none.
    int pairIndex = -1;
};

class Ze_LogMsgHandler : public Ze_ListObjHandler {
public:
    Ze_LogMsgHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    void _AssignItem(void* dst, const void* src) override;
    // 0 when columns 1 to 12 are equal (1, 2, 6, 7, 9 and 11 with case, the
    // others ignoring it), else 1.
    int _CompareItem(const void* element, const void* key) override;
};

class Ze_LogMsgList : public Ze_ObjList {
public:
    // Code page 0 is the process code page, read here.
    explicit Ze_LogMsgList(unsigned int codePage = 0);
    Ze_LogMsgList(const Ze_LogMsgList& other) = default;
    Ze_LogMsgList& operator=(const Ze_LogMsgList& other);
    ~Ze_LogMsgList() = default;

    void Clear();
    // Appends the other's records (shared); the new count, 0 for null.
    int Append(const Ze_LogMsgList* other);
    const Ze_LogMsg& GetItemNN(int index) const;
    const Ze_LogMsg& operator[](int index) const { return GetItemNN(index); }
    const Ze_LogMsg* GetItems(int index) const;
    Ze_LogMsg* GetSafeItems(int index);

    // Reads the log text in buffer (process code page) with layout 0, 1, 2
    // or 4; returns the number of records.
    int Load(const Ze_Buffer& buffer, int layout);
    // Writes nothing; 0.
    int Save(Ze_Buffer& buffer, int layout) const;

    // The text of code (message tables of codePage) with its "%s" marks
    // filled from items[firstArg..]; without a text, those items joined by
    // ",". argCount takes no part.
    static void GetErrorMsg(unsigned int codePage, int code, int firstArg, int argCount, const Ze_WStrList& items,
                            Ze_WString& out);
    // A hexadecimal code with an optional "0x"; -1 for a null or empty text.
    static int GetErrCodeAsInt(const char16_t* text);

    static Ze_LogMsgHandler _ZeLogMsgHandler;

    unsigned int GetCodePage() const noexcept { return m_codePage; }

private:
    void PairRecords();

    int m_state = 0;  // kept for copies; Clear resets it
    unsigned int m_codePage;
};
