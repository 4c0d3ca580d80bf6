// Ze_ExprObjInfo: recording what a name stands for.
#include <utility>

#include "ze_exprcontext.h"
#include "ze_exprobjinfo.h"

// Keeps a record of what a script name stands for, as a kind in m_kind plus a payload in the field
// that belongs to that kind. The setters fill one payload field and set m_kind to match, and the
// reading, copying and releasing code switches on m_kind to find that field again, so the two have
// to change together. A column, property or method can also be built on the object the record
// already holds, so a DATASET record can turn into a COLUMN of the same dataset. Retire is the
// lighter way to empty a record: it lets go of objects and arrays but may leave names and texts in
// place.
Ze_ExprContext* ZeAsExprContext(Ze_VarObjectCtx* ctx) {
    return dynamic_cast<Ze_ExprContext*>(ctx);
}

// The result points into this record, so it holds good only until the record is next set or
// cleared. Kinds without an object payload give nullptr, and that includes a VALUE whose variant
// itself contains an object.
const Ze_VarObject* Ze_ExprObjInfo::GetVarObject() const noexcept {
    switch (m_kind) {
    case ZE_OBJ_DATASET:
    case ZE_OBJ_COMPONENT:
    case ZE_OBJ_COMPOSITE:
    case ZE_OBJ_ELEMENT: return &m_object;
    case ZE_OBJ_COLUMN: return &m_column.object;
    case ZE_OBJ_PROPERTY: return &m_property.object;
    case ZE_OBJ_METHOD: return &m_method.object;
    default: return nullptr;
    }
}

// Clears just the field that m_kind names. Whatever Retire left behind under the kind EMPTY falls
// into the default case and is not touched here. A new kind needs a case here and in Set, or its
// payload is neither released nor copied.
void Ze_ExprObjInfo::ClearPayload() {
    switch (m_kind) {
    case ZE_OBJ_VARIABLE:
    case ZE_OBJ_VARELEMENT:
    case ZE_OBJ_AUTOVAR: m_var.Clear(); break;
    case ZE_OBJ_RESERVED: m_rsv.Clear(); break;
    case ZE_OBJ_API: m_api.Clear(); break;
    case ZE_OBJ_SCRIPTFUNC: m_script.Clear(); break;
    case ZE_OBJ_INTFUNC: m_intFunc.Clear(); break;
    case ZE_OBJ_DATASET:
    case ZE_OBJ_COMPONENT:
    case ZE_OBJ_COMPOSITE:
    case ZE_OBJ_ELEMENT: m_object.Clear(); break;
    case ZE_OBJ_PROPERTY: m_property.Clear(); break;
    case ZE_OBJ_METHOD: m_method.Clear(); break;
    case ZE_OBJ_COLUMN: m_column.Clear(); break;
    case ZE_OBJ_VALUE: m_value.Clear(); break;
    default: break;
    }
    m_kind = ZE_OBJ_EMPTY;
}

namespace {

// Whether both values are texts sharing one block: a value set aside by
// Retire that already is the text being written.
bool SharesText(const Ze_Variant& held, const Ze_Variant& other) noexcept {
    // Compares the addresses of the characters, not the characters, so equal texts in two separate
    // blocks give false. The type tests come first because the string pointers are read only for
    // STRING values.
    return held.vt == ZE_VT_STRING && other.vt == ZE_VT_STRING &&
           static_cast<const char16_t*>(*held.GetConstStr()) == static_cast<const char16_t*>(*other.GetConstStr());
}

// Kinds whose payload is a context, a name and a pointer: nothing in it is
// counted, so it may stay in place.
bool HoldsNothingCounted(int kind) noexcept {
    switch (kind) {
    case ZE_OBJ_VARIABLE:
    case ZE_OBJ_VARELEMENT:
    case ZE_OBJ_AUTOVAR:
    case ZE_OBJ_RESERVED:
    case ZE_OBJ_API:
    case ZE_OBJ_SCRIPTFUNC:
    case ZE_OBJ_INTFUNC: return true;
    default: return false;
    }
}

bool IsObjectOrArray(const Ze_Variant& value) noexcept {
    return value.vt == ZE_VT_OBJECT || value.vt == ZE_VT_ARRAY;
}

}  // namespace

// Ends the record's current meaning while releasing as little as possible. Object references and
// arrays are let go at once, while names, plain values and the payloads of the uncounted kinds
// stay in their fields under the kind EMPTY.
void Ze_ExprObjInfo::Retire() {
    if (!HoldsNothingCounted(m_kind)) {
        switch (m_kind) {
        // Only the object is released; the column's name, row and hint stay until they are
        // overwritten.
        case ZE_OBJ_COLUMN: m_column.object.Clear(); break;
        case ZE_OBJ_PROPERTY: m_property.object.Clear(); break;
        case ZE_OBJ_METHOD: m_method.object.Clear(); break;
        case ZE_OBJ_VALUE:
            if (IsObjectOrArray(m_value))
                m_value.Clear();
            break;
        // The dataset, component, composite and element kinds have nothing but an object as
        // payload, so nothing is worth keeping and a full Clear does the work.
        default: Clear(); break;
        }
    }
    m_kind = ZE_OBJ_EMPTY;
}

// Milder than Retire: for payloads that hold no object or array it changes nothing, so the kind
// stays as it was too. Do not take the record to be EMPTY after this call.
void Ze_ExprObjInfo::SetAside() {
    if (HoldsNothingCounted(m_kind) || (m_kind == ZE_OBJ_VALUE && !IsObjectOrArray(m_value)))
        return;
    Retire();
}

void Ze_ExprObjInfo::Set(const Ze_ExprObjInfo& other) {
    // Without this test, setting a record from itself would clear the source before it is copied.
    if (this == &other)
        return;
    Clear();
    m_kind = other.m_kind;
    switch (m_kind) {
    case ZE_OBJ_VARIABLE:
    case ZE_OBJ_VARELEMENT:
    case ZE_OBJ_AUTOVAR: m_var = other.m_var; break;
    case ZE_OBJ_RESERVED: m_rsv = other.m_rsv; break;
    case ZE_OBJ_API: m_api = other.m_api; break;
    case ZE_OBJ_SCRIPTFUNC: m_script = other.m_script; break;
    case ZE_OBJ_INTFUNC: m_intFunc = other.m_intFunc; break;
    case ZE_OBJ_DATASET:
    case ZE_OBJ_COMPONENT:
    case ZE_OBJ_COMPOSITE:
    case ZE_OBJ_ELEMENT: m_object.Set(other.m_object); break;
    case ZE_OBJ_PROPERTY: m_property = other.m_property; break;
    case ZE_OBJ_METHOD: m_method = other.m_method; break;
    case ZE_OBJ_COLUMN: m_column = other.m_column; break;
    case ZE_OBJ_VALUE:
        // A text left behind by Retire may already be the block that is to be copied, and then the
        // assignment can be skipped.
        if (!SharesText(m_value, other.m_value))
            m_value.Set(other.m_value);
        break;
    default: break;
    }
}

// A null object leaves the record cleared, not as it was before the call.
void Ze_ExprObjInfo::SetDataset(Ze_VarObjectBase* obj) {
    Clear();
    if (obj == nullptr)
        return;
    m_kind = ZE_OBJ_DATASET;
    m_object.Set(obj->GetContainedContext(), obj, nullptr);
}

void Ze_ExprObjInfo::SetComponent(Ze_VarObjectBase* obj) {
    Clear();
    if (obj == nullptr)
        return;
    m_kind = ZE_OBJ_COMPONENT;
    m_object.Set(obj->GetContainedContext(), obj, nullptr);
}

void Ze_ExprObjInfo::SetComposit(Ze_VarObjectCtx* ctx) {
    Clear();
    if (ctx == nullptr)
        return;
    m_kind = ZE_OBJ_COMPOSITE;
    // Here the context is given and the component is asked of it, the reverse of SetDataset and
    // SetComponent, which start from the object and ask it for its context.
    m_object.Set(ctx, ctx->GetSelfComponent(), nullptr);
}

// Puts the object of a column, property or method into target, which is a field of this same
// record. A given obj replaces what was held; with a null obj the object of a DATASET, COMPONENT
// or COMPOSITE record is reused. For any other kind, ELEMENT included, it returns false and the
// record stays unchanged, so callers must stop there.
bool Ze_ExprObjInfo::TakeObjectFor(short kind, Ze_VarObjectBase* obj, Ze_VarObject& target) {
    if (obj != nullptr) {
        Clear();
        target.Set(obj->GetContainedContext(), obj, nullptr);
    } else if (m_kind == ZE_OBJ_DATASET || m_kind == ZE_OBJ_COMPONENT || m_kind == ZE_OBJ_COMPOSITE) {
        // Moved out before Clear, which would let it go.
        Ze_VarObject held(std::move(m_object));
        Clear();
        target = std::move(held);
    } else {
        return false;
    }
    // Set last, since Clear works by the old kind and would wipe out the new one.
    m_kind = kind;
    return true;
}

void Ze_ExprObjInfo::SetColumn(Ze_VarObjectBase* ds, const Ze_WString& column, int row, int colHint) {
    if (!TakeObjectFor(ZE_OBJ_COLUMN, ds, m_column.object))
        return;
    m_column.name = column;
    m_column.row = row;
    m_column.colHint = colHint;
    // The name, row and hint are filled in before this call because ZeColumnIndex receives the
    // whole column record. An object that is no Ze_ExprDataset, or one without a dataset behind
    // it, keeps the hint as passed.
    if (auto* ds = dynamic_cast<const Ze_ExprDataset*>(m_column.object.GetComponent()); ds && ds->GetDataset())
        ZeColumnIndex(*ds->GetDataset(), m_column);
}

// For a column whose index the caller already knows: col is stored as the hint and no lookup is
// made. Unlike in SetColumn, ds must not be null.
void Ze_ExprObjInfo::SetFoundColumn(Ze_ExprDataset* ds, const Ze_WString& column, int row, int col) {
    Clear();
    m_column.object.Set(ds->GetContainedContext(), ds, nullptr);
    m_kind = ZE_OBJ_COLUMN;
    m_column.name = column;
    m_column.row = row;
    m_column.colHint = col;
}

void Ze_ExprObjInfo::SetObjProp(Ze_VarObjectBase* obj, const Ze_WString& name, Ze_VarObjectBase::PropertyGetter getter,
                                Ze_VarObjectBase::PropertySetter setter) {
    if (!TakeObjectFor(ZE_OBJ_PROPERTY, obj, m_property.object))
        return;
    m_property.name = name;
    m_property.getter = getter;
    m_property.setter = setter;
}

void Ze_ExprObjInfo::SetObjMethod(Ze_VarObjectBase* obj, const Ze_WString& name, Ze_VarObjectBase::MethodEntry method) {
    if (!TakeObjectFor(ZE_OBJ_METHOD, obj, m_method.object))
        return;
    m_method.name = name;
    m_method.method = method;
}

namespace {

// Common body of the setters whose payload is a context, a name and one more pointer. The member
// pointer says which field takes that third part, for instance accessor in m_rsv or variable in
// m_var. The record is cleared before ctx is tested, so a null context leaves it empty.
template <class Record, class Third>
void SetNamed(Ze_ExprObjInfo& info, short kind, short& kindField, Record& record, Ze_ExprContext* ctx,
              const Ze_WString& name, Third third, Third Record::*field) {
    info.Clear();
    if (ctx == nullptr)
        return;
    kindField = kind;
    record.context = ctx;
    record.name = name;
    record.*field = third;
}

}  // namespace

void Ze_ExprObjInfo::SetRsvVar(Ze_ExprContext* ctx, const Ze_WString& name, Ze_ExprRsvAccessor accessor) {
    SetNamed(*this, ZE_OBJ_RESERVED, m_kind, m_rsv, ctx, name, accessor, &Ze_ExprObjRsvVar::accessor);
}

void Ze_ExprObjInfo::SetVarType(Ze_ExprContext* ctx, const Ze_WString& name, Ze_Variable* var) {
    SetNamed(*this, ZE_OBJ_VARIABLE, m_kind, m_var, ctx, name, var, &Ze_ExprObjVar::variable);
}

void Ze_ExprObjInfo::SetAutoVar(Ze_ExprContext* ctx, const Ze_WString& name) {
    // The cast is needed: a bare nullptr would make Third deduce as two different types, and the
    // call would not compile.
    SetNamed(*this, ZE_OBJ_AUTOVAR, m_kind, m_var, ctx, name, static_cast<Ze_Variable*>(nullptr),
             &Ze_ExprObjVar::variable);
}

// Built-ins run without a context too.
void Ze_ExprObjInfo::SetIntFunc(Ze_ExprContext* ctx, const Ze_WString& name, Ze_ExprIntFuncPtr function) {
    Clear();
    m_kind = ZE_OBJ_INTFUNC;
    m_intFunc.context = ctx;
    m_intFunc.name = name;
    m_intFunc.function = function;
}

void Ze_ExprObjInfo::SetApiFunc(Ze_ExprContext* ctx, const Ze_WString& name, Ze_ExprApiFuncPtr function) {
    SetNamed(*this, ZE_OBJ_API, m_kind, m_api, ctx, name, function, &Ze_ExprObjApi::function);
}

void Ze_ExprObjInfo::SetScriptFunc(Ze_ExprContext* ctx, const Ze_WString& name, Ze_ScriptFunc* function) {
    SetNamed(*this, ZE_OBJ_SCRIPTFUNC, m_kind, m_script, ctx, name, function, &Ze_ExprScriptFunc::function);
}
