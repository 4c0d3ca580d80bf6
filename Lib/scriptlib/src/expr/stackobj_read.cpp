// Ze_ExprStackObj: reading what an entry stands for.
#include <utility>

#include "builtins/builtin_table.h"
#include "expr/held_object.h"
#include "ze_exprcontext.h"
#include "ze_exprobjinfo.h"
#include "ze_text.h"

using ze_expr::InvalidObject;

// Turns an expression stack entry into a value. GetObjValue chooses by the entry's kind and calls
// the bound pointer when there is one, otherwise it looks the name up through the context or the
// object. Objects enter an entry through FromObject and TakeObject, which refuse invalid ones
// before touching the entry. Property and method reads first pass through ReachHeldObject, and
// column reads go through PeekColumn to the row, column and cell helpers. The row and column
// helpers also serve the writing side, so a read and a write of one entry pick the same cell.
Ze_Result ze_expr::InvalidObject() {
    Ze_Result r;
    r.AddMsg(ZE_MSG_INVALID_OBJECT, u"InvalidObject");
    return r;
}

// A null object has two meanings: with success the handle holds nothing, with InvalidObject it
// still points at an object that is no longer live. Callers must therefore test object itself, not
// just the result code, before using it.
Ze_Result ze_expr::ReachHeldObject(const Ze_VarObject& held, Ze_VarObjectBase*& object) {
    object = held.GetLiveObject();
    return object == nullptr && held.GetObjectW() != nullptr ? InvalidObject() : Ze_Result();
}

// The hint counts only while the column at that position still carries the name. If a column is
// inserted before position 3, the comparison fails and the search by name stores 4. A failed
// search stores its negative result, so the next call searches again.
int ZeColumnIndex(const Ze_Dataset& dataset, Ze_ExprObjColumn& column) {
    const int hint = column.colHint;
    if (hint >= 0 && ze_stricmpW(dataset.GetColID(hint), column.name) == 0)
        return hint;
    column.colHint = dataset.GetColIndex(column.name);
    return column.colHint;
}

namespace {

bool IsInvalidObject(const Ze_Variant& v) {
    return v.vt == ZE_VT_OBJECT && v.GetConstObject()->IsValid() == 0;
}

}  // namespace

// Null empties the entry and succeeds, while an invalid object fails and leaves the entry as it
// was.
Ze_Result Ze_ExprStackObj::FromObject(const Ze_VarObject* obj) {
    if (obj == nullptr) {
        ClearValue();
        return Ze_Result();
    }
    if (obj->IsValid() == 0)
        return InvalidObject();
    Ze_VarObject held(*obj);  // obj may live in this entry
    return TakeObject(std::move(held));
}

// obj must not live in this entry, because ClearValue runs before obj is moved into m_object.
Ze_Result Ze_ExprStackObj::TakeObject(Ze_VarObject&& obj) {
    if (obj.IsValid() == 0)
        return InvalidObject();
    Ze_VarObjectCtx* ctx = obj.GetContext();
    // An object that is the self component of its own context is kept as that context's composite
    // instead of as a component.
    if (ctx != nullptr && ctx->GetSelfComponent() == obj.GetObjectW()) {
        ClearValue();
        Ze_ExprObjInfo::SetComposit(ctx);
        return Ze_Result();
    }
    ClearValue();
    m_kind = ZE_OBJ_COMPONENT;
    m_object = std::move(obj);
    return Ze_Result();
}

Ze_Result Ze_ExprStackObj::GetObjValue(Ze_Variant& out) {
    if (m_kind == ZE_OBJ_EMPTY) {
        out.Clear();
        return Ze_Result();
    }
    if (m_kind == ZE_OBJ_VALUE) {
        out.Set(m_value);
        return Ze_Result();
    }
    // Clearing here means that later paths which return without writing, such as an element with
    // an empty name and a negative index, give an empty value.
    out.Clear();
    Ze_ExprContext* ctx = GetContext();
    if (m_kind == ZE_OBJ_INTFUNC) {
        Ze_ExprIntFuncPtr function = m_intFunc.function;
        if (function == nullptr)
            function = ze_builtins::GetIntFunc(m_intFunc.name);
        if (function == nullptr) {
            Ze_Result r;
            r.AddMsg(ZE_MSG_UNKNOWN_FUNC, GetObjID());
            return r;
        }
        return function(ctx, &args, out);
    }
    if (m_kind == ZE_OBJ_AUTOVAR) {
        Ze_Result r;
        r.AddMsg(ZE_MSG_CANNOT_READ, GetObjID());
        return r;
    }
    // The kinds listed can be read without a context; the others call through ctx below and would
    // dereference null. A new kind that needs no context has to be added to this list, or it fails
    // with -1.
    if (ctx == nullptr && m_kind != ZE_OBJ_COLUMN && m_kind != ZE_OBJ_PROPERTY && m_kind != ZE_OBJ_METHOD &&
        m_kind != ZE_OBJ_ELEMENT && m_kind != ZE_OBJ_DATASET && m_kind != ZE_OBJ_COMPONENT &&
        m_kind != ZE_OBJ_COMPOSITE)
        return Ze_Result(-1);
    switch (m_kind) {
    case ZE_OBJ_DATASET:
    case ZE_OBJ_COMPONENT:
    case ZE_OBJ_COMPOSITE: out.Set(m_object); return Ze_Result();
    case ZE_OBJ_API:
        if (m_api.function != nullptr)
            return (static_cast<Ze_VarObjectCtx*>(ctx)->*m_api.function)(&args, out);
        return ctx->GetExtFuncValue(m_api.name, &args, out, ctx);
    case ZE_OBJ_SCRIPTFUNC:
        if (m_script.function != nullptr)
            return ZeScriptExecFunc(m_script.function, &args, out);
        return ctx->GetScriptFuncValue(m_script.name, &args, out);
    case ZE_OBJ_VARIABLE: {
        if (m_var.variable != nullptr) {
            out.Set(m_var.variable->Var());
            return Ze_Result();
        }
        Ze_Result r = ctx->GetVarValue(m_var.name, out);
        if (r.GetLastCode() != 0)
            r.AddMsg(ZE_MSG_CANNOT_READ, m_var.name);
        else if (IsInvalidObject(out))
            return InvalidObject();
        return r;
    }
    case ZE_OBJ_VARELEMENT: return ReadElementOfVariable(ctx, out);
    case ZE_OBJ_RESERVED: {
        // Both ways of reading return 0 when nothing was written, and that is reported as
        // unreadable.
        const int written = m_rsv.accessor != nullptr ? (ctx->*m_rsv.accessor)(out) : ctx->GetReserved(m_rsv.name, out);
        if (written == 0) {
            Ze_Result r;
            r.AddMsg(ZE_MSG_CANNOT_READ, m_rsv.name);
            return r;
        }
        return Ze_Result();
    }
    case ZE_OBJ_COLUMN: return ReadColumn(out);
    case ZE_OBJ_PROPERTY: {
        Ze_VarObjectBase* object = nullptr;
        if (Ze_Result r = ze_expr::ReachHeldObject(m_property.object, object); object == nullptr)
            return r;
        if (m_property.getter != nullptr)
            return (object->*m_property.getter)(ctx, nullptr, out);
        return object->GetProperty(ctx, m_property.name, nullptr, out);
    }
    case ZE_OBJ_METHOD: return ReadMethod(ctx, out);
    case ZE_OBJ_ELEMENT:
        // The name wins over the index here, whereas ReadElementOfVariable tries the index first
        // for objects.
        if (!elementName.IsEmpty())
            return m_object.GetItem(elementName, out);
        if (index >= 0)
            return m_object.GetItem(index, out);
        return Ze_Result();
    default: return Ze_Result();
    }
}

// Works on a copy of the variable's value. An array gives the item at index, a text gives a text
// of one unit (index 1 of "abc" gives "b"), and an object is asked for the item. Other types write
// nothing.
Ze_Result Ze_ExprStackObj::ReadElementOfVariable(Ze_ExprContext* ctx, Ze_Variant& out) {
    Ze_Variant v;
    if (m_var.variable != nullptr) {
        v.Set(m_var.variable->Var());
    } else {
        Ze_Result r = ctx->GetVarValue(m_var.name, v);
        if (r.GetLastCode() != 0) {
            r.AddMsg(ZE_MSG_CANNOT_READ, m_var.name);
            return r;
        }
    }
    switch (v.vt) {
    case ZE_VT_ARRAY: out.Set(v.GetConstArray()->GetItemNN(index)); return Ze_Result();
    case ZE_VT_OBJECT: {
        Ze_VarObject* object = v.GetObjectW();
        if (object->IsValid() == 0)
            return InvalidObject();
        if (index >= 0)
            return object->GetItem(index, out);
        if (!elementName.IsEmpty())
            return object->GetItem(elementName, out);
        return Ze_Result();
    }
    case ZE_VT_STRING: out.Set(v.GetConstStr()->Mid(index, 1)); return Ze_Result();
    default: return Ze_Result();
    }
}

int ZeColumnRow(const Ze_ExprDataset& ds, const Ze_ExprObjColumn& column) {
    // The marker is tested before the sign, so it is never taken for a row number or for an unset
    // row. After it an explicit row wins, then the context's current row, and -1 without a
    // context.
    if (column.row == Ze_ExprObjColumn::kDatasetPosition)
        return ds.GetRowPosition();
    if (column.row >= 0)
        return column.row;
    return ds.GetContext() != nullptr ? ds.GetContext()->GetRowIdx() : -1;
}

// Null means no dataset or no such column. Otherwise the pointer refers to what the dataset handed
// out by reference, not to a copy, so take the value before changing the dataset.
const Ze_Variant* ZePeekColumnCell(const Ze_ExprDataset& ds, Ze_ExprObjColumn& column) {
    const Ze_Dataset* dataset = ds.GetDataset();
    if (dataset == nullptr)
        return nullptr;
    const int row = ZeColumnRow(ds, column);
    const int col = ZeColumnIndex(*dataset, column);
    if (col < 0)
        return nullptr;
    return &(ds.IsOriginalRow() ? dataset->GetOrgBuffColumnNN(row, col) : dataset->GetColumnNN(row, col));
}

int Ze_ExprStackObj::ColumnRow(const Ze_ExprDataset& ds) const {
    return ZeColumnRow(ds, m_column);
}

const Ze_Variant* Ze_ExprStackObj::PeekColumn() const {
    if (GetKind() != ZE_OBJ_COLUMN)
        return nullptr;
    auto* ds = dynamic_cast<Ze_ExprDataset*>(GetComponent());
    if (ds == nullptr)
        return nullptr;
    // The hint is a cache of the lookup, not part of what the entry stands for.
    return ZePeekColumnCell(*ds, const_cast<Ze_ExprObjColumn&>(m_column));
}

// PeekColumn gives null for several reasons, which are told apart here: an invalid held object
// fails, a wrapper without a dataset reads as empty, and a missing column is reported by name.
Ze_Result Ze_ExprStackObj::ReadColumn(Ze_Variant& out) {
    if (const Ze_Variant* cell = PeekColumn()) {
        out.Set(*cell);
        return Ze_Result();
    }
    auto* ds = dynamic_cast<Ze_ExprDataset*>(GetComponent());
    if (ds == nullptr)
        return m_column.object.IsValid() == 0 ? InvalidObject() : Ze_Result();
    if (ds->GetDataset() == nullptr)
        return Ze_Result();
    Ze_Result r;
    r.AddMsg(ZE_MSG_NO_COLUMN_READ, GetObjID(), m_column.name);
    return r;
}

// A bound method is final. An unbound name is tried as a method, then as a property taking the
// same arguments, then as a script function; if all fail, the error of the method call is
// returned, not that of a later attempt.
Ze_Result Ze_ExprStackObj::ReadMethod(Ze_ExprContext* ctx, Ze_Variant& out) {
    Ze_VarObjectBase* object = nullptr;
    if (Ze_Result r = ze_expr::ReachHeldObject(m_method.object, object); object == nullptr)
        return r;
    if (m_method.method != nullptr)
        return (object->*m_method.method)(ctx, &args, out);
    Ze_Result r = object->CallMethod(ctx, m_method.name, &args, out);
    if (r.GetLastCode() == 0)
        return r;
    if (object->GetProperty(ctx, m_method.name, &args, out).GetLastCode() == 0)
        return Ze_Result();
    // Script functions count as members only of the context's own self component.
    if (ctx != nullptr && ctx->GetSelfComponent() == object &&
        ctx->GetScriptFuncValue(m_method.name, &args, out).GetLastCode() == 0)
        return Ze_Result();
    return r;
}

Ze_Result Ze_ExprStackObj::GetStaticValue(Ze_Variant& out) {
    Ze_Variant v;
    Ze_Result r = GetObjValue(v);
    if (v.vt != ZE_VT_OBJECT) {
        out.Set(v);
        return Ze_Result();
    }
    // An object stands for its default property here; without one, or when reading it fails, out
    // stays empty.
    out.Clear();
    Ze_VarObject* object = v.GetObjectW();
    const char16_t* name = object->GetDefaultProp();
    if (name == nullptr)
        return Ze_Result();
    if (object->GetProperty(GetContext(), name, nullptr, out).GetLastCode() != 0)
        out.Clear();
    return Ze_Result();
}
