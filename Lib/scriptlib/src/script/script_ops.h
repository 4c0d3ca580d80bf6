// Statement nodes of parsed script functions. A statement is a Ze_ScriptOp
// (an operation code and a record of the statement's kind) kept in statement
// lists; compound statements hold further lists, and if and switch
// statements hold one item per branch or label.
#pragma once

#include <cstddef>

#include "script_append.h"
#include "script_bodyctx.h"
#include "script_call_site.h"
#include "script_control.h"
#include "script_operand.h"
#include "script_oplist.h"
#include "ze_expr.h"
#include "ze_objlist.h"
#include "ze_pool.h"
#include "ze_string.h"

enum Ze_ScriptOpCode : short {
    ZE_SOP_NONE = 0,
    ZE_SOP_VAR = 0x1010,
    ZE_SOP_ARRAY = 0x1020,
    ZE_SOP_EXPR = 0x3010,
    ZE_SOP_SET = 0x3020,
    ZE_SOP_ADDSET = 0x3030,
    ZE_SOP_SUBSET = 0x3040,
    ZE_SOP_MULSET = 0x3050,
    ZE_SOP_DIVSET = 0x3060,
    ZE_SOP_MODSET = 0x3070,
    ZE_SOP_BLOCK = 0x3090,
    ZE_SOP_FOR = 0x4010,
    ZE_SOP_WHILE = 0x4011,
    ZE_SOP_CONTINUE = 0x4020,
    ZE_SOP_BREAK = 0x4030,
    ZE_SOP_IF = 0x5010,
    ZE_SOP_SWITCH = 0x6010,
    ZE_SOP_RETURN = 0x7000,
};

// Codes whose record is a Ze_ScriptOpSet.
inline bool ZeScriptIsSetCode(short code) noexcept {
    return code == ZE_SOP_EXPR || code == ZE_SOP_RETURN || (code >= ZE_SOP_SET && code <= ZE_SOP_MODSET);
}

// Class-specific allocation from a pool named after the class.
template <class T, int PerChunk>
class Ze_ScriptPooled {
public:
    static void* operator new(std::size_t size) noexcept {
        Ze_ObjBufPool& pool = Pool();
        if (size > static_cast<std::size_t>(pool.GetObjectSize()))
            return nullptr;
        Ze_ObjBufData* slot = pool.Alloc();
        return slot != nullptr ? slot->object() : nullptr;
    }
    static void operator delete(void* p) noexcept {
        if (p != nullptr)
            Pool().Free(Ze_ObjBufData::FromObject(p));
    }
    static Ze_ObjBufPool& Pool() {
        static Ze_ObjBufPool pool(T::kPoolName, int(sizeof(T)), PerChunk);
        return pool;
    }
};

class Ze_ScriptOp;
class Ze_ScriptOpItem;

class Ze_ScriptOpHandler : public Ze_ListObjHandler {
public:
    Ze_ScriptOpHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    void _AssignItem(void* dst, const void* src) override;
    int _CompareItem(const void* element, const void* key) override;
};

class Ze_ScriptOpItemHandler : public Ze_ListObjHandler {
public:
    Ze_ScriptOpItemHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    void _AssignItem(void* dst, const void* src) override;
    int _CompareItem(const void* element, const void* key) override;
};

// The items of an if or switch statement.
class Ze_ScriptOpItemList : public Ze_ObjList {
public:
    Ze_ScriptOpItemList() noexcept;
    Ze_ScriptOpItemList(const Ze_ScriptOpItemList& other) noexcept;
    Ze_ScriptOpItemList& operator=(const Ze_ScriptOpItemList& other);
    ~Ze_ScriptOpItemList();

    Ze_ScriptOpItem* GetItem(int i) const { return static_cast<Ze_ScriptOpItem*>(Ze_ObjList::GetItem(i)); }
    Ze_ScriptOpItem* GetSafeItem(int i) { return static_cast<Ze_ScriptOpItem*>(Ze_ObjList::GetSafeItem(i)); }
    const Ze_ScriptOpItem& operator[](int i) const;
    int Assign(const Ze_ScriptOpItemList* other);
    // Appends an empty item of the kind; null when no memory is left.
    Ze_ScriptOpItem* AddItem(int kind);
};

class Ze_ScriptOpVar : public Ze_ScriptPooled<Ze_ScriptOpVar, 64> {
public:
    static constexpr const char* kPoolName = "Ze_ScriptOpVar";
    Ze_ScriptOpVar() = default;
    // A copy finds its local afresh.
    Ze_ScriptOpVar(const Ze_ScriptOpVar& other) : name(other.name), expression(other.expression), call(other.call) {}
    Ze_ScriptOpVar& operator=(const Ze_ScriptOpVar& other) {
        name = other.name;
        expression = other.expression;
        call = other.call;
        localHint = -1;
        boundLocal = nullptr;
        return *this;
    }
    void Clear() {
        name.Empty();
        expression.Clear();
        call.Reset();
        localHint = -1;
        boundLocal = nullptr;
    }
    Ze_WString name;
    Ze_Expr expression;  // initialiser, or the size of an array
    Ze_ScriptValueSlot call;
    // Where the scope's local of the name was found last (a parameter or a
    // declaration runs many times); checked before use.
    int localHint = -1;
    // The local a parameter was last bound to, found at localHint: while the
    // scope's list still holds this very variable there, the parameter is
    // written without looking its name up.
    Ze_Variable* boundLocal = nullptr;
};

// What an assignment's target resolved to when its text is a bare name.
// The evaluator keeps a name's resolution for as long as one context runs
// the expression (the context's serial), so while the same scope runs the
// statement the walk writes the same variable directly. A copy starts
// unresolved.
class Ze_ScriptTargetSlot {
public:
    Ze_ScriptTargetSlot() noexcept = default;
    Ze_ScriptTargetSlot(const Ze_ScriptTargetSlot&) noexcept {}
    Ze_ScriptTargetSlot& operator=(const Ze_ScriptTargetSlot&) noexcept {
        Reset();
        return *this;
    }
    void Reset() noexcept {
        serial = -1;
        variable = nullptr;
        bareName = -1;
    }

    // Serial of the scope the target was last evaluated in; -1 before.
    int serial = -1;
    // The variable a bare name resolved to there; null: evaluate the target.
    Ze_Variable* variable = nullptr;
    // Whether the target text is a bare name: -1 not yet known, 0 no, 1 yes.
    signed char bareName = -1;
};

class Ze_ScriptOpSet : public Ze_ScriptPooled<Ze_ScriptOpSet, 64> {
public:
    static constexpr const char* kPoolName = "Ze_ScriptOpSet";
    void Clear() {
        value.Clear();
        target.Clear();
        targetSlot.Reset();
        call.Reset();
        append.Reset();
    }
    Ze_Expr value;
    Ze_Expr target;  // empty for expression statements and return
    Ze_ScriptTargetSlot targetSlot;
    Ze_ScriptValueSlot call;
    Ze_ScriptAppend append;
};

class Ze_ScriptOpFor : public Ze_ScriptPooled<Ze_ScriptOpFor, 64> {
public:
    static constexpr const char* kPoolName = "Ze_ScriptOpFor";
    void Clear();
    Ze_ScriptOpList init;
    Ze_Expr condition;
    Ze_ScriptOperand conditionOperand;
    Ze_ScriptOpList step;
    Ze_ScriptOpList body;
    Ze_ScriptBodyCtx scope;
};

class Ze_ScriptOpWhile : public Ze_ScriptPooled<Ze_ScriptOpWhile, 32> {
public:
    static constexpr const char* kPoolName = "Ze_ScriptOpWhile";
    void Clear() {
        condition.Clear();
        conditionOperand.Reset();
        body.Clear();
    }
    Ze_Expr condition;
    Ze_ScriptOperand conditionOperand;
    Ze_ScriptOpList body;
    Ze_ScriptBodyCtx scope;
};

class Ze_ScriptOpIf : public Ze_ScriptPooled<Ze_ScriptOpIf, 32> {
public:
    static constexpr const char* kPoolName = "Ze_ScriptOpIf";
    Ze_ScriptOpIf() = default;
    Ze_ScriptOpIf(const Ze_ScriptOpIf& other) = default;
    Ze_ScriptOpIf& operator=(const Ze_ScriptOpIf& other) = default;
    virtual ~Ze_ScriptOpIf() = default;
    void Clear() { items.Clear(); }

    Ze_ScriptOpItem* GetItem(int i) const { return items.GetItem(i); }
    Ze_ScriptOpItem* GetSafeItem(int i) { return items.GetSafeItem(i); }
    const Ze_ScriptOpItem& operator[](int i) const { return items[i]; }
    int Assign(const Ze_ScriptOpIf* other) { return other != nullptr ? items.Assign(&other->items) : items.Count(); }

    Ze_ScriptOpItemList items;
};

class Ze_ScriptOpSwitch : public Ze_ScriptPooled<Ze_ScriptOpSwitch, 32> {
public:
    static constexpr const char* kPoolName = "Ze_ScriptOpSwitch";
    Ze_ScriptOpSwitch() = default;
    Ze_ScriptOpSwitch(const Ze_ScriptOpSwitch& other) = default;
    Ze_ScriptOpSwitch& operator=(const Ze_ScriptOpSwitch& other) = default;
    virtual ~Ze_ScriptOpSwitch() = default;
    void Clear() {
        items.Clear();
        value.Clear();
    }

    Ze_ScriptOpItem* GetItem(int i) const { return items.GetItem(i); }
    Ze_ScriptOpItem* GetSafeItem(int i) { return items.GetSafeItem(i); }
    const Ze_ScriptOpItem& operator[](int i) const { return items[i]; }
    // Shares the other's items and copies its value expression text.
    int Assign(const Ze_ScriptOpSwitch* other);

    Ze_ScriptOpItemList items;
    Ze_Expr value;
};

// Kinds of Ze_ScriptOpItem: a branch with a condition (if, else if, case) or
// the branch without one (else, default).
inline constexpr int ZE_SITEM_CONDITIONAL = 0;
inline constexpr int ZE_SITEM_OTHERWISE = 1;

// One branch of an if or one label of a switch.
class Ze_ScriptOpItem {
public:
    Ze_ScriptOpItem() = default;
    Ze_ScriptOpItem(const Ze_ScriptOpItem& other) { Set(other); }
    Ze_ScriptOpItem& operator=(const Ze_ScriptOpItem& other) {
        Set(other);
        return *this;
    }
    ~Ze_ScriptOpItem() = default;

    void Set(const Ze_ScriptOpItem& other);
    static void InitWithMemory(Ze_ScriptOpItem* p);
    static void FreeWithMemory(Ze_ScriptOpItem* p);

    int kind = ZE_SITEM_CONDITIONAL;
    Ze_Expr condition;
    Ze_ScriptOperand conditionOperand;
    Ze_ScriptOpList statements;
    Ze_ScriptBodyCtx scope;

    static Ze_ScriptOpItemHandler _ZeScriptOpItemHandler;
};

class Ze_ScriptOp {
public:
    Ze_ScriptOp() noexcept = default;
    Ze_ScriptOp(const Ze_ScriptOp& other) { Set(other); }
    Ze_ScriptOp& operator=(const Ze_ScriptOp& other) {
        Set(other);
        return *this;
    }
    ~Ze_ScriptOp() { ClearInfo(); }

    // Drops the record, then takes the code with an empty record of its kind.
    void SetOpCode(short code);
    // Frees the record; the code stays.
    void ClearInfo();
    // The other's code and a record of its own copying the other's.
    void Set(const Ze_ScriptOp& other);

    short GetOpCode() const noexcept { return m_opcode; }
    // The parser turns a declaration into an array and an assignment into
    // the other forms that share its record.
    void ChangeOpCode(short code) noexcept { m_opcode = code; }

    // The record seen as its kind; null when the code has another kind.
    Ze_ScriptOpVar* GetVar() const noexcept { return RecordAs<Ze_ScriptOpVar>(IsVarCode()); }
    Ze_ScriptOpSet* GetSet() const noexcept { return RecordAs<Ze_ScriptOpSet>(ZeScriptIsSetCode(m_opcode)); }
    Ze_ScriptOpList* GetBlock() const noexcept { return RecordAs<Ze_ScriptOpList>(m_opcode == ZE_SOP_BLOCK); }
    Ze_ScriptOpFor* GetFor() const noexcept { return RecordAs<Ze_ScriptOpFor>(m_opcode == ZE_SOP_FOR); }
    Ze_ScriptOpWhile* GetWhile() const noexcept { return RecordAs<Ze_ScriptOpWhile>(m_opcode == ZE_SOP_WHILE); }
    Ze_ScriptOpIf* GetIf() const noexcept { return RecordAs<Ze_ScriptOpIf>(m_opcode == ZE_SOP_IF); }
    Ze_ScriptOpSwitch* GetSwitch() const noexcept { return RecordAs<Ze_ScriptOpSwitch>(m_opcode == ZE_SOP_SWITCH); }

    static void InitWithMemory(Ze_ScriptOp* p);
    static void FreeWithMemory(Ze_ScriptOp* p);

    static Ze_ScriptOpHandler _ZeScriptOpHandler;

private:
    bool IsVarCode() const noexcept { return m_opcode == ZE_SOP_VAR || m_opcode == ZE_SOP_ARRAY; }
    template <class Kind>
    Kind* RecordAs(bool ofKind) const noexcept {
        return ofKind ? static_cast<Kind*>(m_info) : nullptr;
    }

    short m_opcode = 0;
    void* m_info = nullptr;
};
