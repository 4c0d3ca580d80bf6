// Statement nodes: records by operation code, copying and clearing, and the
// pooled lists of nodes and branch items.
#include <new>

#include "script_ops.h"
#include "ze_text.h"

// Manages the records behind statement nodes and the lists that hold nodes and branch items. The
// operation code of a node decides which record type its untyped m_info points to, so SetOpCode,
// Set and ClearInfo change the two together. The lists are built with the static handlers defined
// here, whose callbacks construct, destroy and assign elements through InitWithMemory,
// FreeWithMemory and Set.
Ze_ScriptOpHandler Ze_ScriptOp::_ZeScriptOpHandler;
Ze_ScriptOpItemHandler Ze_ScriptOpItem::_ZeScriptOpItemHandler;

namespace {

// Creates an empty record for the code, or a copy of source when given.
template <class Record>
Record* NewRecord(const void* source) {
    // The cast is unchecked, so source must really be a Record; Set ensures this by passing the
    // code that belongs to the copied record.
    return source != nullptr ? new Record(*static_cast<const Record*>(source)) : new Record();
}

// The caller owns the result. Null is a regular outcome for a code that needs no record, and such
// a node carries only its code.
void* NewRecordFor(short code, const void* source) {
    if (code == ZE_SOP_VAR || code == ZE_SOP_ARRAY)
        return NewRecord<Ze_ScriptOpVar>(source);
    if (ZeScriptIsSetCode(code))
        return NewRecord<Ze_ScriptOpSet>(source);
    if (code == ZE_SOP_BLOCK)
        return NewRecord<Ze_ScriptOpList>(source);
    if (code == ZE_SOP_FOR)
        return NewRecord<Ze_ScriptOpFor>(source);
    if (code == ZE_SOP_WHILE)
        return NewRecord<Ze_ScriptOpWhile>(source);
    if (code == ZE_SOP_IF)
        return NewRecord<Ze_ScriptOpIf>(source);
    if (code == ZE_SOP_SWITCH)
        return NewRecord<Ze_ScriptOpSwitch>(source);
    return nullptr;
}

const Ze_ScriptOp& EmptyOp() {
    static const Ze_ScriptOp empty;
    return empty;
}

const Ze_ScriptOpItem& EmptyItem() {
    static const Ze_ScriptOpItem empty;
    return empty;
}

}  // namespace

// ---- Ze_ScriptOp

void Ze_ScriptOp::SetOpCode(short code) {
    // The old record goes first, while m_opcode is still the code it was made for.
    ClearInfo();
    m_opcode = code;
    m_info = NewRecordFor(code, nullptr);
}

void Ze_ScriptOp::ClearInfo() {
    if (m_info == nullptr)
        return;
    // The record has to be deleted through its real type, as deleting a void pointer would not run
    // its destructor. A record type added to NewRecordFor therefore needs a branch here too.
    if (Ze_ScriptOpVar* var = GetVar())
        delete var;
    else if (Ze_ScriptOpSet* set = GetSet())
        delete set;
    else if (Ze_ScriptOpList* block = GetBlock())
        delete block;
    else if (Ze_ScriptOpFor* loop = GetFor())
        delete loop;
    else if (Ze_ScriptOpWhile* loop = GetWhile())
        delete loop;
    else if (Ze_ScriptOpIf* branch = GetIf())
        delete branch;
    else if (Ze_ScriptOpSwitch* choice = GetSwitch())
        delete choice;
    m_info = nullptr;
}

void Ze_ScriptOp::Set(const Ze_ScriptOp& other) {
    // Without this test ClearInfo would free the very record that is about to be copied.
    if (&other == this)
        return;
    ClearInfo();
    m_opcode = other.m_opcode;
    // The node gets a record of its own, so both nodes can be cleared independently. If other has
    // none, m_info stays null from ClearInfo.
    if (other.m_info != nullptr)
        m_info = NewRecordFor(m_opcode, other.m_info);
}

// Constructs in place, so p must be raw memory; a live node there would lose its record without
// freeing it.
void Ze_ScriptOp::InitWithMemory(Ze_ScriptOp* p) {
    if (p != nullptr)
        new (p) Ze_ScriptOp();
}

// Ends the object only; the memory itself is not released here.
void Ze_ScriptOp::FreeWithMemory(Ze_ScriptOp* p) {
    if (p != nullptr)
        p->~Ze_ScriptOp();
}

// ---- records

void Ze_ScriptOpFor::Clear() {
    init.Clear();
    condition.Clear();
    conditionOperand.Reset();
    step.Clear();
    body.Clear();
}

int Ze_ScriptOpSwitch::Assign(const Ze_ScriptOpSwitch* other) {
    // Null means nothing to copy: the switch stays unchanged and its present item count is
    // returned.
    if (other == nullptr)
        return items.Count();
    value = other->value;
    return items.Assign(&other->items);
}

void Ze_ScriptOpItem::Set(const Ze_ScriptOpItem& other) {
    // Setting an item to itself must change nothing, but the Reset below would drop its
    // conditionOperand.
    if (&other == this)
        return;
    kind = other.kind;
    condition = other.condition;
    // The operand is not carried over with the condition; the copy starts with it reset.
    conditionOperand.Reset();
    statements = other.statements;
    scope = other.scope;
}

void Ze_ScriptOpItem::InitWithMemory(Ze_ScriptOpItem* p) {
    if (p != nullptr)
        new (p) Ze_ScriptOpItem();
}

void Ze_ScriptOpItem::FreeWithMemory(Ze_ScriptOpItem* p) {
    if (p != nullptr)
        p->~Ze_ScriptOpItem();
}

// ---- handlers

Ze_ScriptOpHandler::Ze_ScriptOpHandler() : Ze_ListObjHandler("Ze_ScriptOp", sizeof(Ze_ScriptOp), 64) {}

void* Ze_ScriptOpHandler::_InitItem(void* memory) {
    Ze_ScriptOp::InitWithMemory(static_cast<Ze_ScriptOp*>(memory));
    return memory;
}

void Ze_ScriptOpHandler::_FreeItem(void* element) {
    Ze_ScriptOp::FreeWithMemory(static_cast<Ze_ScriptOp*>(element));
}

void Ze_ScriptOpHandler::_AssignItem(void* dst, const void* src) {
    if (dst != nullptr && src != nullptr)
        static_cast<Ze_ScriptOp*>(dst)->Set(*static_cast<const Ze_ScriptOp*>(src));
}

// Nodes have no order: every pair counts as equal, so a sort or search relying on this callback
// cannot tell them apart.
int Ze_ScriptOpHandler::_CompareItem(const void*, const void*) {
    return 0;
}

Ze_ScriptOpItemHandler::Ze_ScriptOpItemHandler() : Ze_ListObjHandler("Ze_ScriptOpItem", sizeof(Ze_ScriptOpItem), 64) {}

void* Ze_ScriptOpItemHandler::_InitItem(void* memory) {
    Ze_ScriptOpItem::InitWithMemory(static_cast<Ze_ScriptOpItem*>(memory));
    return memory;
}

void Ze_ScriptOpItemHandler::_FreeItem(void* element) {
    Ze_ScriptOpItem::FreeWithMemory(static_cast<Ze_ScriptOpItem*>(element));
}

void Ze_ScriptOpItemHandler::_AssignItem(void* dst, const void* src) {
    if (dst != nullptr && src != nullptr)
        static_cast<Ze_ScriptOpItem*>(dst)->Set(*static_cast<const Ze_ScriptOpItem*>(src));
}

int Ze_ScriptOpItemHandler::_CompareItem(const void*, const void*) {
    return 0;
}

// ---- lists

Ze_ScriptOpList::Ze_ScriptOpList() noexcept : Ze_ObjList(&Ze_ScriptOp::_ZeScriptOpHandler, 0) {}
Ze_ScriptOpList::Ze_ScriptOpList(const Ze_ScriptOpList& other) noexcept : Ze_ObjList(other) {}
Ze_ScriptOpList& Ze_ScriptOpList::operator=(const Ze_ScriptOpList& other) {
    Ze_ObjList::operator=(other);
    return *this;
}
Ze_ScriptOpList::~Ze_ScriptOpList() = default;

const Ze_ScriptOp& Ze_ScriptOpList::operator[](int i) const {
    const Ze_ScriptOp* op = GetItem(i);
    return op != nullptr ? *op : EmptyOp();
}

// Replaces the content rather than appending to it; null leaves the list as it is. Either way the
// resulting count is returned.
int Ze_ScriptOpList::Assign(const Ze_ScriptOpList* other) {
    if (other != nullptr)
        Ze_ObjList::operator=(*other);
    return Count();
}

Ze_ScriptOp* Ze_ScriptOpList::AddOp(short code) {
    // Index Count() is one past the last element, so the list has to grow to supply it. The node
    // belongs to the list, and null has to be expected when none could be had.
    Ze_ScriptOp* op = static_cast<Ze_ScriptOp*>(Ze_ObjList::GetSafeItem(Count(), 1));
    if (op != nullptr)
        op->SetOpCode(code);
    return op;
}

// Returns the first match, so with duplicate names the earliest declaration is found. ZE_SOP_ARRAY
// nodes are passed over although they use the same record type.
int Ze_ScriptOpList::FindVarOp(const char16_t* name) const {
    for (int i = 0; i < Count(); ++i) {
        const Ze_ScriptOp* op = GetItem(i);
        if (op != nullptr && op->GetOpCode() == ZE_SOP_VAR && op->GetVar() != nullptr &&
            ze_stricmpW(op->GetVar()->name, name) == 0)
            return i;
    }
    return -1;
}

Ze_ScriptOpItemList::Ze_ScriptOpItemList() noexcept : Ze_ObjList(&Ze_ScriptOpItem::_ZeScriptOpItemHandler, 0) {}
Ze_ScriptOpItemList::Ze_ScriptOpItemList(const Ze_ScriptOpItemList& other) noexcept : Ze_ObjList(other) {}
Ze_ScriptOpItemList& Ze_ScriptOpItemList::operator=(const Ze_ScriptOpItemList& other) {
    Ze_ObjList::operator=(other);
    return *this;
}
Ze_ScriptOpItemList::~Ze_ScriptOpItemList() = default;

const Ze_ScriptOpItem& Ze_ScriptOpItemList::operator[](int i) const {
    const Ze_ScriptOpItem* item = GetItem(i);
    return item != nullptr ? *item : EmptyItem();
}

int Ze_ScriptOpItemList::Assign(const Ze_ScriptOpItemList* other) {
    if (other != nullptr)
        Ze_ObjList::operator=(*other);
    return Count();
}

// Grows the list in the same way as AddOp. Only kind is set here; the caller fills in the
// condition and statements through the returned pointer.
Ze_ScriptOpItem* Ze_ScriptOpItemList::AddItem(int kind) {
    Ze_ScriptOpItem* item = static_cast<Ze_ScriptOpItem*>(Ze_ObjList::GetSafeItem(Count(), 1));
    if (item != nullptr)
        item->kind = kind;
    return item;
}
