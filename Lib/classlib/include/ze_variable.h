// Variables (an id and a value), lists of them with their text, binary and
// XML forms, and chains of lists through which a name is resolved scope by
// scope.
//
// Ids are compared ignoring ASCII case by the lists. A sorted list keeps its
// variables ordered by id and holds each id once; an unsorted list keeps the
// order of adding. Copies of a list share the variables copy-on-write.
#pragma once

#include "ze_buffer.h"
#include "ze_domelement.h"
#include "ze_objlist.h"
#include "ze_rawlist.h"
#include "ze_string.h"
#include "ze_variant.h"

class Ze_VariableHandler : public Ze_ListObjHandler {
public:
    Ze_VariableHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    void _AssignItem(void* dst, const void* src) override;
    // Ids compared ignoring ASCII case; the key is a Ze_Variable.
    int _CompareItem(const void* element, const void* key) override;
};

class Ze_Variable {
public:
    Ze_Variable() = default;
    Ze_Variable(const Ze_WString& id, const Ze_Variant& value) : m_id(id), m_value(value) {}
    // A STRING value.
    Ze_Variable(const Ze_WString& id, const Ze_WString& text) : m_id(id), m_value(text) {}
    Ze_Variable(const Ze_Variable& other) = default;
    Ze_Variable& operator=(const Ze_Variable& other);
    void Set(const Ze_Variable& other) { *this = other; }

    void SetId(const Ze_WString& id) { m_id = id; }
    // len characters (negative: up to the terminator).
    void SetId(const char16_t* text, int len) { m_id.Set(text, len); }
    void SetVar(const Ze_Variant& value) { m_value = value; }

    const Ze_WString& Id() const noexcept { return m_id; }
    const Ze_Variant& Var() const noexcept { return m_value; }
    Ze_Variant& Var() noexcept { return m_value; }

    // Case-sensitive comparison of the id with text: 0 when equal.
    int operator==(const char16_t* text) const;
    // The value comparison: 1 when equal.
    int operator==(const Ze_Variant& value) const;
    // 1 when the ids are equal (case-sensitive) and so are the values, else 0.
    int operator==(const Ze_Variable& other) const;

    static void InitWithMemory(Ze_Variable* p);
    static void FreeWithMemory(Ze_Variable* p);

    static Ze_VariableHandler _ZeVariableHandler;

private:
    Ze_WString m_id;
    Ze_Variant m_value;
};

class Ze_VariableList : public Ze_ObjList {
public:
    // Entries above this count cannot be written in the binary form.
    static constexpr int kMaxBinaryEntries = 0xFFFF;

    explicit Ze_VariableList(int sorted = 1);
    Ze_VariableList(const Ze_VariableList& other);
    ~Ze_VariableList();

    Ze_VariableList& operator=(const Ze_VariableList& other);
    Ze_VariableList& operator=(const Ze_VariableList* other);
    // Shares other's variables and takes its mode; null changes nothing.
    // Returns the count.
    int Assign(const Ze_VariableList* other);
    // Adds other's variables (shared; a sorted list overwrites equal ids).
    int Append(const Ze_VariableList* other);
    Ze_VariableList& operator+=(const Ze_VariableList& other);
    Ze_VariableList& operator+=(const Ze_VariableList* other);

    int FindId(const char16_t* id) const;
    // A copy by the list's mode; -1 for null or an empty id.
    int Add(const Ze_Variable& variable);
    int Add(const Ze_Variable* variable);
    // Shares the caller's pooled variable; -1 for null.
    int AddLink(const Ze_Variable* variable);
    // Sets the value of the variable with this id, adding it when missing;
    // -1 for an empty or null id. A null value stands for the empty value.
    int AddVariable(const Ze_WString& id, const Ze_Variant& value);
    int AddVariable(const Ze_WString& id, const Ze_Variant* value);
    int AddVariable(const char16_t* id, const Ze_Variant& value);
    int AddVariable(const char16_t* id, const Ze_Variant* value);
    int AddStr(const Ze_WString& id, const Ze_WString& text);
    int AddStr(const Ze_WString& id, const char16_t* text, int len);
    // Index-based setters: -1 outside 0..count-1, never growing the list.
    int SetVariant(int index, const Ze_Variant& value);
    int SetStr(int index, const Ze_WString& text);
    int SetStr(int index, const char16_t* text, int len);
    // Replaces the list by the pairs of a "name=value ..." text; the count,
    // or -1 for a null text (the list is emptied all the same).
    int SetStr(const char16_t* text);

    const Ze_Variable* GetItem(int index) const;
    const Ze_Variable* GetItem(const char16_t* id) const;
    const Ze_Variable& GetItemNN(int index) const;
    const Ze_Variable& operator[](int index) const { return GetItemNN(index); }
    Ze_Variable* GetSafeItem(int index);
    Ze_Variable* GetSafeItem(const char16_t* id);
    const Ze_WString& Id(int index) const;
    const Ze_Variant& Var(int index) const;
    const Ze_Variant& Var(const char16_t* id) const;

    // Appends the binary form; the new length of out, or -1 (out unchanged)
    // when the list or an id or value does not fit its 16-bit counts.
    int Save(Ze_Buffer& out, unsigned int codePage) const;
    // Replaces the list by the binary form at pos; the position behind it,
    // 0 for an empty buffer, or a negative result for a wrong magic, a
    // truncated or damaged form (the list is then empty).
    int Load(const Ze_Buffer& in, int pos, unsigned int codePage);
    // Builds the XML form under parent; returns the count.
    int SaveXml(Ze_DOMElement& parent, int withDeclaration) const;
    // Adds the variables of the "param" children of element; returns the count.
    int LoadXml(const Ze_DOMElement& element, int clear);
    // Appends the XML form as text in codePage; returns the length of out.
    int SaveXml(Ze_Buffer& out, int unused, unsigned int codePage) const;

    static void InitWithMemory(Ze_VariableList* p);
    static void FreeWithMemory(Ze_VariableList* p);
};

// Lists searched in order for a name; the chain does not own them.
class Ze_VariableListChain : public Ze_PtrList {
public:
    Ze_VariableListChain() = default;
    explicit Ze_VariableListChain(Ze_VariableList* first);
    Ze_VariableListChain(const Ze_VariableListChain& other) = default;
    Ze_VariableListChain& operator=(const Ze_VariableListChain& other) = default;

    // -1 for null; the list's index when it is already held.
    int Add(Ze_VariableList* list);
    Ze_VariableList* GetList(int index) const { return static_cast<Ze_VariableList*>(Items(index)); }
    // The value of the first variable with the id, or null.
    const Ze_Variant* GetVar(const char16_t* id) const;
    // The same, made private to its list for writing.
    Ze_Variant* GetSafeVar(const char16_t* id);
};
