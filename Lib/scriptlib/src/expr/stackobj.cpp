// Ze_ExprStackObj: copying and clearing entries, their handler and list.
#include <new>
#include <utility>

#include "ze_exprcontext.h"
#include "ze_exprobjinfo.h"

// Copies, empties and fills the entries of the expression stack, and supplies their memory and
// their list. Set copies a whole entry, while assignment and SetObject leave parts of the target
// alone. The handler lets a list construct, destroy, assign and compare entries through untyped
// pointers, and its pool also serves the entries made with new. Lists take the handler's address
// and new uses its pool, so the early init priority has it constructed before static objects of
// default priority.
__attribute__((init_priority(200))) Ze_ExprStackObjHandler Ze_ExprStackObjList::_ZeExprStackObjHandler;

void Ze_ExprStackObj::Set(const Ze_ExprStackObj& other) {
    if (this == &other)
        return;
    m_operator = other.m_operator;
    Ze_ExprObjInfo::Set(other);
    index = other.index;
    elementName = other.elementName;
    args.Assign(&other.args);
    m_objState = other.m_objState;
}

Ze_ExprStackObj& Ze_ExprStackObj::operator=(const Ze_ExprStackObj& other) {
    if (this != &other) {
        // Set overwrites m_objState, so it is saved and put back: assignment keeps the target's
        // own state.
        const short state = m_objState;
        Set(other);
        m_objState = state;
    }
    return *this;
}

// Takes over what other stands for, while m_operator and m_objState stay as they are. Null or the
// entry itself changes nothing.
void Ze_ExprStackObj::SetObject(const Ze_ExprStackObj* other) {
    if (other == nullptr || other == this)
        return;
    Ze_ExprObjInfo::Set(*other);
    index = other->index;
    elementName = other->elementName;
    args.Assign(&other->args);
}

// Resets the operator but leaves m_objState; ClearValue does the reverse, so an entry can be given
// a new value and keep its operator.
void Ze_ExprStackObj::Clear() {
    m_operator = 0;
    ClearParts();
    Ze_ExprObjInfo::Clear();
}

void Ze_ExprStackObj::ClearValue() {
    ClearParts();
    m_objState = 0;
    Ze_ExprObjInfo::Clear();
}

// Entries are cleared far more often than they hold an element name or
// arguments, so the empty ones are left as they are.
void Ze_ExprStackObj::ClearParts() {
    index = -1;
    if (!elementName.IsEmpty())
        elementName.Empty();
    if (args.Count() != 0)
        args.Clear();
}

void Ze_ExprStackObj::SetValueType(Ze_VarObjectCtx* /*ctx*/, const Ze_Variant& value) {
    if (m_kind == ZE_OBJ_VALUE && &value == &m_value)
        return;
    // value may lie inside this entry, for example among its arguments, and ClearValue would
    // destroy it before it is read. Hence the copy first.
    Ze_Variant copy(value);
    ClearValue();
    m_kind = ZE_OBJ_VALUE;
    m_value.Set(copy);
}

void Ze_ExprStackObj::TakeValue(Ze_Variant&& value) {
    // Moved out before the clearing for the same reason: value may be this entry's own m_value.
    Ze_Variant taken(std::move(value));
    ClearValue();
    m_kind = ZE_OBJ_VALUE;
    m_value = std::move(taken);
}

Ze_ExprContext* Ze_ExprStackObj::GetContext() const {
    // The kind decides which member holds the context. The remaining kinds go through their
    // object, and without one the result is null.
    switch (m_kind) {
    case ZE_OBJ_API: return m_api.context;
    case ZE_OBJ_SCRIPTFUNC: return m_script.context;
    case ZE_OBJ_INTFUNC: return m_intFunc.context;
    case ZE_OBJ_VARIABLE:
    case ZE_OBJ_VARELEMENT:
    case ZE_OBJ_AUTOVAR: return m_var.context;
    case ZE_OBJ_RESERVED: return m_rsv.context;
    default: break;
    }
    const Ze_VarObject* object = GetVarObject();
    return object != nullptr ? ZeAsExprContext(object->GetContext()) : nullptr;
}

Ze_VarObjectBase* Ze_ExprStackObj::GetComponent() const {
    if (m_kind == ZE_OBJ_ELEMENT)
        return nullptr;
    // Script that ran since the name was resolved may have ended what the
    // entry holds: a gone component is none.
    const Ze_VarObject* object = GetVarObject();
    return object != nullptr && object->IsValid() != 0 ? object->GetComponent() : nullptr;
}

Ze_WString Ze_ExprStackObj::GetObjID() const {
    switch (m_kind) {
    // These kinds carry no name, so the result is an empty string.
    case ZE_OBJ_EMPTY:
    case ZE_OBJ_VALUE: return Ze_WString();
    case ZE_OBJ_API: return m_api.name;
    case ZE_OBJ_SCRIPTFUNC: return m_script.name;
    case ZE_OBJ_INTFUNC: return m_intFunc.name;
    case ZE_OBJ_VARIABLE:
    case ZE_OBJ_VARELEMENT:
    case ZE_OBJ_AUTOVAR: return m_var.name;
    case ZE_OBJ_RESERVED: return m_rsv.name;
    default: break;
    }
    const Ze_VarObject* object = GetVarObject();
    return object != nullptr ? object->GetID() : Ze_WString();
}

void Ze_ExprStackObj::InitWithMemory(Ze_ExprStackObj* p) {
    // The class has its own operator new, which hides the placement form; the leading :: reaches
    // the global one, which builds the entry in the given memory.
    if (p != nullptr)
        ::new (p) Ze_ExprStackObj();
}

void Ze_ExprStackObj::FreeWithMemory(Ze_ExprStackObj* p) {
    // Ends the entry only; its memory stays with the caller.
    if (p != nullptr)
        p->~Ze_ExprStackObj();
}

void* Ze_ExprStackObj::operator new(std::size_t size) noexcept {
    Ze_ObjBufPool* pool = Ze_ExprStackObjList::_ZeExprStackObjHandler.GetPool();
    // A derived class may be larger than a pool slot and is refused. As the operator is noexcept,
    // a null here makes the new expression yield null without running a constructor, so whoever
    // uses new must test the result.
    if (size > static_cast<std::size_t>(pool->GetObjectSize()))
        return nullptr;
    Ze_ObjBufData* slot = pool->Alloc();
    return slot != nullptr ? slot->object() : nullptr;
}

void Ze_ExprStackObj::operator delete(void* p) noexcept {
    // FromObject leads from the entry's address back to its slot, so p must come from the operator
    // new above.
    if (p != nullptr)
        Ze_ExprStackObjList::_ZeExprStackObjHandler.GetPool()->Free(Ze_ObjBufData::FromObject(p));
}

Ze_ExprStackObjHandler::Ze_ExprStackObjHandler() : Ze_ListObjHandler("Ze_ExprStackObj", sizeof(Ze_ExprStackObj), 64) {}

void* Ze_ExprStackObjHandler::_InitItem(void* memory) {
    Ze_ExprStackObj::InitWithMemory(static_cast<Ze_ExprStackObj*>(memory));
    return memory;
}

void Ze_ExprStackObjHandler::_FreeItem(void* element) {
    Ze_ExprStackObj::FreeWithMemory(static_cast<Ze_ExprStackObj*>(element));
}

void Ze_ExprStackObjHandler::_AssignItem(void* dst, const void* src) {
    // Set rather than assignment, so that m_objState is copied as well. dst must already be a
    // constructed entry.
    if (dst != nullptr && src != nullptr)
        static_cast<Ze_ExprStackObj*>(dst)->Set(*static_cast<const Ze_ExprStackObj*>(src));
}

// Looks only at whether the pointers are null, with null ordered first. Two entries give 0
// whatever they hold, so this cannot find or sort entries by content.
int Ze_ExprStackObjHandler::_CompareItem(const void* element, const void* key) {
    if (key == nullptr && element != nullptr)
        return 1;
    if (element == nullptr && key != nullptr)
        return -1;
    return 0;
}

Ze_ExprStackObjList::Ze_ExprStackObjList() noexcept : Ze_ObjList(&_ZeExprStackObjHandler, 0) {}

Ze_ExprStackObjList::Ze_ExprStackObjList(const Ze_ExprStackObjList& other) noexcept : Ze_ObjList(other) {}

Ze_ExprStackObjList& Ze_ExprStackObjList::operator=(const Ze_ExprStackObjList& other) {
    AssignList(other);
    return *this;
}

Ze_ExprStackObjList::~Ze_ExprStackObjList() = default;

const Ze_ExprStackObj& Ze_ExprStackObjList::operator[](int i) const {
    // One empty entry shared by all lists stands in when GetItem returns null, so the reference
    // returned is valid in that case too.
    static const Ze_ExprStackObj empty;
    const Ze_ExprStackObj* entry = GetItem(i);
    return entry != nullptr ? *entry : empty;
}
