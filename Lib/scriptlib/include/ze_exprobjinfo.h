// What a name of an expression stands for (Ze_ExprObjInfo: a kind tag and
// where the value lives), and the entries of the evaluator's stack
// (Ze_ExprStackObj) through which values are read, read for arithmetic and
// assigned.
#pragma once

#include "ze_objlist.h"
#include "ze_result.h"
#include "ze_string.h"
#include "ze_variable.h"
#include "ze_variant.h"
#include "ze_varobject.h"

class Ze_Dataset;
class Ze_ExprContext;
class Ze_ExprDataset;
class Ze_ScriptFunc;

// Kinds; Ze_ExprContext::GetVarType answers with the same numbers.
enum Ze_ExprObjKind : short {
    ZE_OBJ_EMPTY = 0,
    ZE_OBJ_VALUE = 1,
    ZE_OBJ_API = 2,  // dataset method or external function of a context
    ZE_OBJ_SCRIPTFUNC = 3,
    ZE_OBJ_INTFUNC = 5,  // built-in function
    ZE_OBJ_VARIABLE = 16,
    ZE_OBJ_RESERVED = 17,    // reserved row word
    ZE_OBJ_VARELEMENT = 18,  // element of a variable
    ZE_OBJ_AUTOVAR = 25,     // unknown name: created by an assignment
    ZE_OBJ_DATASET = 32,
    ZE_OBJ_COLUMN = 33,
    ZE_OBJ_COMPONENT = 48,
    ZE_OBJ_PROPERTY = 49,
    ZE_OBJ_METHOD = 50,
    ZE_OBJ_COMPOSITE = 64,   // a context whose self component is the object
    ZE_OBJ_SELFPROP = 65,    // answer only: property of the context's own component
    ZE_OBJ_ELEMENT = 112,    // element of an object
    ZE_OBJ_NOTFOUND = 1000,  // answer only
};

// Message codes of reads and writes.
inline constexpr int ZE_MSG_CANNOT_READ = static_cast<int>(0x83b03110);
inline constexpr int ZE_MSG_UNKNOWN_FUNC = static_cast<int>(0x83b03120);
inline constexpr int ZE_MSG_INVALID_OBJECT = static_cast<int>(0x83b03140);
inline constexpr int ZE_MSG_NO_COLUMN_WRITE = static_cast<int>(0x83b03150);
inline constexpr int ZE_MSG_NO_COLUMN_READ = static_cast<int>(0x83b03160);
inline constexpr int ZE_MSG_EXPR_SYNTAX = static_cast<int>(0x83b03210);

// A built-in function: context of the call, evaluated arguments, result.
using Ze_ExprIntFuncPtr = Ze_Result (*)(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
// A reserved-word accessor of a context: 1 when it has written the value.
using Ze_ExprRsvAccessor = int (Ze_ExprContext::*)(Ze_Variant& value);
// A function of a context called with the arguments.
using Ze_ExprApiFuncPtr = Ze_Result (Ze_VarObjectCtx::*)(const Ze_VariantList* args, Ze_Variant& ret);

// The context a name was resolved in, and the name.
struct Ze_ExprNamedInContext {
    Ze_ExprContext* context = nullptr;
    Ze_WString name;
    void ClearName() {
        context = nullptr;
        name.Empty();
    }
};

struct Ze_ExprObjVar : Ze_ExprNamedInContext {
    Ze_Variable* variable = nullptr;  // null: ask the context
    void Clear() {
        ClearName();
        variable = nullptr;
    }
};

struct Ze_ExprObjRsvVar : Ze_ExprNamedInContext {
    Ze_ExprRsvAccessor accessor = nullptr;  // null: ask the context's GetReserved
    void Clear() {
        ClearName();
        accessor = nullptr;
    }
};

struct Ze_ExprObjApi : Ze_ExprNamedInContext {
    Ze_ExprApiFuncPtr function = nullptr;  // null: the context's GetExtFuncValue
    void Clear() {
        ClearName();
        function = nullptr;
    }
};

struct Ze_ExprScriptFunc : Ze_ExprNamedInContext {
    Ze_ScriptFunc* function = nullptr;  // null: the context's GetScriptFuncValue
    void Clear() {
        ClearName();
        function = nullptr;
    }
};

struct Ze_ExprIntFunc : Ze_ExprNamedInContext {
    Ze_ExprIntFuncPtr function = nullptr;  // null: look the name up
    void Clear() {
        ClearName();
        function = nullptr;
    }
};

struct Ze_ExprObjProperty {
    Ze_VarObject object;
    Ze_WString name;
    Ze_VarObjectBase::PropertyGetter getter = nullptr;
    Ze_VarObjectBase::PropertySetter setter = nullptr;
    void Clear() {
        object.Clear();
        name.Empty();
        getter = nullptr;
        setter = nullptr;
    }
};

struct Ze_ExprObjMethod {
    Ze_VarObject object;
    Ze_WString name;
    Ze_VarObjectBase::MethodEntry method = nullptr;
    void Clear() {
        object.Clear();
        name.Empty();
        method = nullptr;
    }
};

struct Ze_ExprObjColumn {
    // Row of a column reached as a member of a dataset: the dataset's row
    // position at the time of each read or write.
    static constexpr int kDatasetPosition = -2;

    Ze_VarObject object;  // the Ze_ExprDataset
    Ze_WString name;
    int row = -1;  // -1: the context's row index when read
    // Where the column was found last; checked against the name before use.
    int colHint = -1;
    void Clear() {
        object.Clear();
        name.Empty();
        row = -1;
        colHint = -1;
    }
};

class Ze_ExprObjInfo {
public:
    Ze_ExprObjInfo() noexcept = default;
    Ze_ExprObjInfo(const Ze_ExprObjInfo& other) { Set(other); }
    Ze_ExprObjInfo& operator=(const Ze_ExprObjInfo& other) {
        Set(other);
        return *this;
    }
    ~Ze_ExprObjInfo() = default;

    // Releases the payload of the current kind; kind 0.
    void Clear() {
        if (m_kind != ZE_OBJ_EMPTY)
            ClearPayload();
    }
    // Kind 0 like Clear, but names, plain pointers and values without
    // objects stay in place, so that writing the same again re-uses them
    // without reference counting; objects are released as Clear releases
    // them.
    void Retire();
    // Names and plain values keep their kind too; anything holding an
    // object is retired.
    void SetAside();
    // The other's kind and the payload of that kind (the operator stays).
    void Set(const Ze_ExprObjInfo& other);

    short GetKind() const noexcept { return m_kind; }

    void SetDataset(Ze_VarObjectBase* obj);
    void SetComponent(Ze_VarObjectBase* obj);
    void SetComposit(Ze_VarObjectCtx* ctx);
    // A null ds turns a dataset, component or composite into a column of
    // its own object; for other kinds a null ds changes nothing. colHint is
    // where the caller found the column, if it looked.
    void SetColumn(Ze_VarObjectBase* ds, const Ze_WString& column, int row, int colHint = -1);
    // The same for a column that was just found at col by comparing its id
    // with column: nothing to look up or check again.
    void SetFoundColumn(Ze_ExprDataset* ds, const Ze_WString& column, int row, int col);
    void SetObjProp(Ze_VarObjectBase* obj, const Ze_WString& name, Ze_VarObjectBase::PropertyGetter getter,
                    Ze_VarObjectBase::PropertySetter setter);
    void SetObjMethod(Ze_VarObjectBase* obj, const Ze_WString& name, Ze_VarObjectBase::MethodEntry method);
    void SetRsvVar(Ze_ExprContext* ctx, const Ze_WString& name, Ze_ExprRsvAccessor accessor);
    void SetVarType(Ze_ExprContext* ctx, const Ze_WString& name, Ze_Variable* var);
    void SetAutoVar(Ze_ExprContext* ctx, const Ze_WString& name);
    void SetIntFunc(Ze_ExprContext* ctx, const Ze_WString& name, Ze_ExprIntFuncPtr function);
    void SetApiFunc(Ze_ExprContext* ctx, const Ze_WString& name, Ze_ExprApiFuncPtr function);
    void SetScriptFunc(Ze_ExprContext* ctx, const Ze_WString& name, Ze_ScriptFunc* function);

    // The payload seen as one record (no check of the kind).
    Ze_ExprObjVar& GetObjVar() noexcept { return m_var; }
    Ze_ExprObjRsvVar& GetObjRsvVar() noexcept { return m_rsv; }
    Ze_ExprObjApi& GetObjApi() noexcept { return m_api; }
    Ze_ExprScriptFunc& GetScriptFunc() noexcept { return m_script; }
    Ze_ExprIntFunc& GetIntFunc() noexcept { return m_intFunc; }
    Ze_VarObject& GetObjectW() noexcept { return m_object; }
    Ze_ExprObjProperty& GetObjProperty() noexcept { return m_property; }
    Ze_ExprObjMethod& GetObjMethod() noexcept { return m_method; }
    Ze_ExprObjColumn& GetObjColumn() noexcept { return m_column; }
    Ze_Variant& GetValue() noexcept { return m_value; }
    const Ze_ExprObjVar& GetConstObjVar() const noexcept { return m_var; }
    const Ze_ExprObjRsvVar& GetConstObjRsvVar() const noexcept { return m_rsv; }
    const Ze_ExprObjApi& GetConstObjApi() const noexcept { return m_api; }
    const Ze_ExprScriptFunc& GetConstScriptFunc() const noexcept { return m_script; }
    const Ze_ExprIntFunc& GetConstIntFunc() const noexcept { return m_intFunc; }
    const Ze_VarObject& GetConstObject() const noexcept { return m_object; }
    const Ze_ExprObjProperty& GetConstObjProperty() const noexcept { return m_property; }
    const Ze_ExprObjMethod& GetConstObjMethod() const noexcept { return m_method; }
    const Ze_ExprObjColumn& GetConstObjColumn() const noexcept { return m_column; }
    const Ze_Variant& GetConstValue() const noexcept { return m_value; }

    // The object of kinds 32, 33, 48, 49, 50, 64 and 112, else null.
    const Ze_VarObject* GetVarObject() const noexcept;

protected:
    void ClearPayload();
    // Kind 49, 50 or 33 on obj, or (obj null) on the object already held.
    bool TakeObjectFor(short kind, Ze_VarObjectBase* obj, Ze_VarObject& target);

public:
    unsigned short m_operator = 0;  // used by the stack entries only

protected:
    short m_kind = 0;
    Ze_ExprObjVar m_var;            // 16, 18, 25
    Ze_ExprObjRsvVar m_rsv;         // 17
    Ze_ExprObjApi m_api;            // 2
    Ze_ExprScriptFunc m_script;     // 3
    Ze_ExprIntFunc m_intFunc;       // 5
    Ze_VarObject m_object;          // 32, 48, 64, 112
    Ze_ExprObjProperty m_property;  // 49
    Ze_ExprObjMethod m_method;      // 50
    Ze_ExprObjColumn m_column;      // 33
    Ze_Variant m_value;             // 1
};

class Ze_ExprStackObj : public Ze_ExprObjInfo {
public:
    Ze_ExprStackObj() noexcept = default;
    Ze_ExprStackObj(const Ze_ExprStackObj& other) : Ze_ExprObjInfo() { Set(other); }
    // As Set, without the object state.
    Ze_ExprStackObj& operator=(const Ze_ExprStackObj& other);
    ~Ze_ExprStackObj() = default;

    void Set(const Ze_ExprStackObj& other);
    void Set(const Ze_ExprObjInfo& info) { Ze_ExprObjInfo::Set(info); }
    // Info, index, element name and arguments; the own operator and op
    // start index stay.
    void SetObject(const Ze_ExprStackObj* other);
    void Clear();
    void ClearValue();
    void SetValueType(Ze_VarObjectCtx* ctx, const Ze_Variant& value);
    // The same, taking the value over (it may live in this entry).
    void TakeValue(Ze_Variant&& value);
    void SetOpStartIdx(short i) noexcept { m_opStart = i; }
    short GetOpStartIdx() const noexcept { return m_opStart; }
    void SetObjStat(short s) noexcept { m_objState = s; }
    short GetObjStat() const noexcept { return m_objState; }
    void SetOperator(unsigned short op) noexcept { m_operator = op; }
    unsigned short GetOperator() const noexcept { return m_operator; }
    void SetKind(short kind) noexcept { m_kind = kind; }

    // An object value becomes an entry whose members can be taken.
    Ze_Result FromObject(const Ze_VarObject* obj);
    // The same, taking the reference over: it must not live in this entry.
    Ze_Result TakeObject(Ze_VarObject&& obj);
    Ze_Result GetObjValue(Ze_Variant& out);
    // The dataset cell a column entry reads, in place and without copying;
    // null for other entries and when reading would yield nothing or fail.
    // The cell is good until the dataset changes.
    const Ze_Variant* PeekColumn() const;
    // The value for arithmetic: an object stands for its default property.
    Ze_Result GetStaticValue(Ze_Variant& out);
    Ze_Result SetObjValue(const Ze_Variant& value);

    Ze_ExprContext* GetContext() const;
    Ze_VarObjectBase* GetComponent() const;
    Ze_WString GetObjID() const;

    static void InitWithMemory(Ze_ExprStackObj* p);
    static void FreeWithMemory(Ze_ExprStackObj* p);
    // Entries created on their own live in the entry pool; null when it has
    // no memory left.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* p) noexcept;

    int index = -1;
    Ze_WString elementName;
    Ze_VariantList args;

private:
    // Index, element name and arguments.
    void ClearParts();
    Ze_Result ReadElementOfVariable(Ze_ExprContext* ctx, Ze_Variant& out);
    // The row a column entry reads and writes: one rule for both.
    int ColumnRow(const Ze_ExprDataset& ds) const;
    Ze_Result ReadColumn(Ze_Variant& out);
    Ze_Result ReadMethod(Ze_ExprContext* ctx, Ze_Variant& out);
    Ze_Result WriteElementOfVariable(Ze_ExprContext* ctx, const Ze_Variant& value);
    Ze_Result WriteColumn(const Ze_Variant& value);
    Ze_Result WriteDefaultProperty(Ze_ExprContext* ctx, const Ze_VarObject& target, const Ze_Variant& value);

    short m_opStart = -1;
    short m_objState = 0;
};

class Ze_ExprStackObjHandler : public Ze_ListObjHandler {
public:
    Ze_ExprStackObjHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    void _AssignItem(void* dst, const void* src) override;
    int _CompareItem(const void* element, const void* key) override;
};

class Ze_ExprStackObjList : public Ze_ObjList {
public:
    Ze_ExprStackObjList() noexcept;
    Ze_ExprStackObjList(const Ze_ExprStackObjList& other) noexcept;
    Ze_ExprStackObjList& operator=(const Ze_ExprStackObjList& other);
    ~Ze_ExprStackObjList();

    Ze_ExprStackObj* GetItem(int i) const { return static_cast<Ze_ExprStackObj*>(Ze_ObjList::GetItem(i)); }
    Ze_ExprStackObj* GetSafeItem(int i, int grow) {
        return static_cast<Ze_ExprStackObj*>(Ze_ObjList::GetSafeItem(i, grow));
    }
    const Ze_ExprStackObj& operator[](int i) const;

    static Ze_ExprStackObjHandler _ZeExprStackObjHandler;
};

// The index of column in dataset, through and into its hint; -1 when the
// dataset has no such column.
int ZeColumnIndex(const Ze_Dataset& dataset, Ze_ExprObjColumn& column);
// The row a column of ds reads and writes.
int ZeColumnRow(const Ze_ExprDataset& ds, const Ze_ExprObjColumn& column);
// The cell a column of ds reads, in place; null when the wrapper has no
// dataset or the dataset no such column. Good until the dataset changes.
const Ze_Variant* ZePeekColumnCell(const Ze_ExprDataset& ds, Ze_ExprObjColumn& column);

// A context pointer held as Ze_VarObjectCtx seen as the expression context
// it is; null when it is none.
Ze_ExprContext* ZeAsExprContext(Ze_VarObjectCtx* ctx);
