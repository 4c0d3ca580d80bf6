// Ze_HttpArgs: a named argument with a reference text, two expression texts
// and their use flags; Ze_HttpArgsList: the copy-on-write list of them,
// found by id ignoring case (the first match). An exchange keeps four such
// lists for its owner and reads none of them.
#pragma once

#include "ze_objlist.h"
#include "ze_string.h"

class Ze_HttpArgsHandler : public Ze_ListObjHandler {
public:
    Ze_HttpArgsHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    void _AssignItem(void* dst, const void* src) override;
    int _CompareItem(const void* element, const void* key) override;
};

class Ze_HttpArgs {
public:
    Ze_HttpArgs() = default;
    Ze_HttpArgs(const Ze_HttpArgs& other) = default;
    Ze_HttpArgs& operator=(const Ze_HttpArgs& other);

    // Empties the four texts; the flags stay.
    void Clear();
    void Set(const Ze_HttpArgs& other);

    // The pointer forms store the first length characters (length < 0: all).
    void SetId(const char16_t* text, int length);
    void SetId(const Ze_WString& text) { m_id = text; }
    void SetRef(const char16_t* text, int length);
    void SetRef(const Ze_WString& text) { m_ref = text; }
    void SetPreExpr(const char16_t* text, int length);
    void SetPreExpr(const Ze_WString& text) { m_preExpr = text; }
    void SetSendExpr(const char16_t* text, int length);
    void SetSendExpr(const Ze_WString& text) { m_sendExpr = text; }
    void SetPreUse(int flag) { m_preUse = flag; }
    void SetSendUse(int flag) { m_sendUse = flag; }

    const Ze_WString& GetId() const { return m_id; }
    const Ze_WString& GetRef() const { return m_ref; }
    const Ze_WString& GetPreExpr() const { return m_preExpr; }
    const Ze_WString& GetSendExpr() const { return m_sendExpr; }
    int GetPreUse() const { return m_preUse; }
    int GetSendUse() const { return m_sendUse; }

    // Case-sensitive: id, pre-expression, send-expression, reference.
    int Compare(const Ze_HttpArgs& other) const;
    int CompareID(const char16_t* text) const;

    static Ze_HttpArgsHandler _ZeHttpArgsHandler;

private:
    Ze_WString m_id;
    Ze_WString m_ref;
    Ze_WString m_preExpr;
    Ze_WString m_sendExpr;
    int m_preUse = 1;
    int m_sendUse = 1;
};

class Ze_HttpArgsList : public Ze_ObjList {
public:
    Ze_HttpArgsList();
    Ze_HttpArgsList(const Ze_HttpArgsList& other) = default;
    Ze_HttpArgsList& operator=(const Ze_HttpArgsList& other) = default;

    int FindId(const char16_t* id) const;
    int AddArg(const Ze_WString& id, const Ze_WString& ref);
    int AddArg(const Ze_WString& id, const Ze_WString& pre, const Ze_WString& send, const Ze_WString& ref, int preUse,
               int sendUse);
    int Delete(const char16_t* id);
    int Delete(int index);

    int SetRef(const Ze_WString& id, const Ze_WString& text);
    int SetPreExpr(const Ze_WString& id, const Ze_WString& text);
    int SetSendExpr(const Ze_WString& id, const Ze_WString& text);
    int SetPreUse(const Ze_WString& id, int flag);
    int SetSendUse(const Ze_WString& id, int flag);

    // The record, or a shared empty one (flags 1) out of range.
    const Ze_HttpArgs& operator[](int index) const;
    const Ze_HttpArgs* GetItems(const char16_t* id) const;
    const Ze_HttpArgs* GetItems(int index) const;
    Ze_HttpArgs* GetSafeItems(const char16_t* id);
    Ze_HttpArgs* GetSafeItems(int index);

    const Ze_WString& GetId(int index) const;
    const Ze_WString& GetRef(int index) const;
    const Ze_WString& GetRef(const char16_t* id) const;
    const Ze_WString& GetPreExpr(int index) const;
    const Ze_WString& GetPreExpr(const char16_t* id) const;
    const Ze_WString& GetSendExpr(int index) const;
    const Ze_WString& GetSendExpr(const char16_t* id) const;
    int GetPreUse(int index) const;
    int GetPreUse(const char16_t* id) const;
    int GetSendUse(int index) const;
    int GetSendUse(const char16_t* id) const;

    int Append(const Ze_HttpArgsList& other);

private:
    // The writable record of id, appended with that id when absent; null
    // when no memory is left.
    Ze_HttpArgs* Writable(const Ze_WString& id);
};
