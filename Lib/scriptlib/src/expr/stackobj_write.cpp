// Ze_ExprStackObj: assigning to what an entry stands for.
#include "expr/held_object.h"
#include "ze_exprcontext.h"
#include "ze_exprobjinfo.h"

#include "script/script_control.h"

namespace {

// Assigns a value to whatever a stack entry stands for. SetObjValue rejects the kinds that cannot
// be assigned, sends columns to WriteColumn, and for the rest writes a variable, an element or a
// property. Entries that stand for an object, or whose read yields one, end in
// WriteDefaultProperty, which changes the object's default property and does not replace the
// object. Default property and column writes first reduce an object value to its own default
// property, while variables and named properties receive the value as given.
Ze_Result WithMessage(int code, const Ze_WString& argument) {
    Ze_Result r;
    r.AddMsg(code, argument);
    return r;
}

// The value an object stands for: its default property, empty without one.
Ze_Result DefaultPropertyValue(Ze_ExprContext* ctx, Ze_VarObject& object, Ze_Variant& out) {
    out.Clear();
    const char16_t* name = object.GetDefaultProp();
    if (name == nullptr)
        return Ze_Result();
    return object.GetProperty(ctx, name, nullptr, out);
}

// Writes text[index] from value: a STRING gives its first unit, anything
// else the low 16 bits of its integer.
void SetCharacter(Ze_Variant& text, int index, const Ze_Variant& value) {
    // The mask drops the upper bits: 65601 is 0x10041, so the unit written is 0x0041, "A".
    const char16_t c =
        value.vt == ZE_VT_STRING ? value.GetConstStr()->GetAt(0) : static_cast<char16_t>(value.ToInteger() & 0xFFFF);
    text.GetStr()->SetAt(index, c);
}

}  // namespace

// The value is reduced before the target is touched, so a failed read of the source's default
// property changes nothing. A source without a default property writes an empty value; a target
// without one fails with -1.
Ze_Result Ze_ExprStackObj::WriteDefaultProperty(Ze_ExprContext* ctx, const Ze_VarObject& target,
                                                const Ze_Variant& value) {
    Ze_VarObject object(target);
    Ze_Variant plain;
    if (value.vt == ZE_VT_OBJECT) {
        Ze_VarObject source(*value.GetConstObject());
        if (Ze_Result r = DefaultPropertyValue(ctx, source, plain); r.GetLastCode() != 0)
            return r;
    } else {
        plain.Set(value);
    }
    const char16_t* name = object.GetDefaultProp();
    if (name == nullptr)
        return Ze_Result(-1);
    return object.SetProperty(ctx, name, nullptr, plain);
}

Ze_Result Ze_ExprStackObj::SetObjValue(const Ze_Variant& value) {
    if (m_kind == ZE_OBJ_EMPTY || m_kind == ZE_OBJ_VALUE || m_kind == ZE_OBJ_RESERVED)
        return Ze_Result(-1);
    // Columns leave before the context test because they reach their dataset through the entry's
    // component and can be written without a context.
    if (m_kind == ZE_OBJ_COLUMN)
        return WriteColumn(value);
    Ze_ExprContext* ctx = GetContext();
    // Without a context, only an entry that holds an object can go on; the variable cases may call
    // through ctx.
    const bool objectKind = GetVarObject() != nullptr;
    if (ctx == nullptr && !objectKind)
        return Ze_Result(-1);
    switch (m_kind) {
    case ZE_OBJ_VARIABLE:
        if (m_var.variable != nullptr) {
            m_var.variable->SetVar(value);
            return Ze_Result();
        }
        return ctx->SetVarValue(m_var.name, value, 0);
    case ZE_OBJ_AUTOVAR: return ctx->SetVarValue(m_var.name, value, 1);
    case ZE_OBJ_VARELEMENT: return WriteElementOfVariable(ctx, value);
    case ZE_OBJ_PROPERTY: {
        Ze_VarObjectBase* object = nullptr;
        if (Ze_Result r = ze_expr::ReachHeldObject(m_property.object, object); object == nullptr)
            return r;
        if (m_property.setter != nullptr)
            return (object->*m_property.setter)(ctx, nullptr, value);
        return object->SetProperty(ctx, m_property.name, nullptr, value);
    }
    case ZE_OBJ_METHOD: {
        Ze_VarObjectBase* object = nullptr;
        // Assigning to a method entry sets the property of that name with the entry's arguments.
        // Holding no object is a failure here, whereas the property case above returns success for
        // it.
        if (Ze_Result r = ze_expr::ReachHeldObject(m_method.object, object); object == nullptr)
            return r.GetLastCode() != 0 ? r : Ze_Result(-1);
        return object->SetProperty(ctx, m_method.name, &args, value);
    }
    case ZE_OBJ_DATASET:
    case ZE_OBJ_COMPONENT:
    case ZE_OBJ_COMPOSITE: return WriteDefaultProperty(ctx, m_object, value);
    // The remaining kinds, such as function calls, have no place to store into. They are read,
    // which runs the call, and the object they yield receives the value through its default
    // property.
    default: {
        Ze_Variant current;
        GetObjValue(current);
        if (current.vt != ZE_VT_OBJECT)
            return WithMessage(ZE_MSG_INVALID_OBJECT, GetObjID());
        return WriteDefaultProperty(ctx, *current.GetObjectW(), value);
    }
    }
}

// A bound variable is changed in place. An unbound one is read into a copy, changed there and
// stored back by name at the end. A negative index is ignored with success.
Ze_Result Ze_ExprStackObj::WriteElementOfVariable(Ze_ExprContext* ctx, const Ze_Variant& value) {
    if (index < 0)
        return Ze_Result();
    Ze_Variant* held = m_var.variable != nullptr ? &m_var.variable->Var() : nullptr;
    Ze_Variant read;
    if (held == nullptr) {
        if (ctx->GetVarValue(m_var.name, read).GetLastCode() == ZE_SCRIPT_EXIT)
            return Ze_Result(ZE_SCRIPT_EXIT);
    }
    Ze_Variant& v = held != nullptr ? *held : read;
    switch (v.vt) {
    case ZE_VT_ARRAY:
        if (Ze_Variant* item = v.GetArray()->GetSafeItem(index, 1); item != nullptr)
            item->Set(value);
        break;
    case ZE_VT_OBJECT: {
        Ze_VarObject object(*v.GetObjectW());
        if (object.IsValid() == 0) {
            // The bound variable drops its reference to the invalid object; a copy that was read
            // by name has nothing to drop.
            if (held != nullptr)
                held->Clear();
            return ze_expr::InvalidObject();
        }
        Ze_Variant item;
        object.GetItem(index, item);
        // An element that is itself an object stays in place and takes the value through its
        // default property.
        if (item.vt == ZE_VT_OBJECT) {
            Ze_VarObject element(*item.GetObjectW());
            if (const char16_t* name = element.GetDefaultProp(); name != nullptr)
                element.SetProperty(ctx, name, nullptr, value);
        }
        return Ze_Result();
    }
    case ZE_VT_STRING: SetCharacter(v, index, value); break;
    default: return Ze_Result();
    }
    // The change already reached the variable itself, so only the copy needs storing back.
    if (held != nullptr)
        return Ze_Result();
    return ctx->SetVarValue(m_var.name, v, 0);
}

Ze_Result Ze_ExprStackObj::WriteColumn(const Ze_Variant& value) {
    auto* ds = dynamic_cast<Ze_ExprDataset*>(GetComponent());
    if (ds == nullptr)
        return m_column.object.IsValid() == 0 ? ze_expr::InvalidObject() : Ze_Result(-1);
    const int row = ColumnRow(*ds);
    const Ze_Dataset* dataset = ds->GetDataset();
    const int col = dataset != nullptr ? ZeColumnIndex(*dataset, m_column) : -1;
    // A wrapper without a dataset and a missing column share this message, because both leave col
    // at -1.
    if (col < 0)
        return WithMessage(ZE_MSG_NO_COLUMN_WRITE, GetObjID());
    Ze_Variant plain;
    if (value.vt == ZE_VT_OBJECT) {
        Ze_VarObject source(*value.GetConstObject());
        DefaultPropertyValue(GetContext(), source, plain);
    } else {
        plain.Set(value);
    }
    // SetColumn signals success with a nonzero value, the opposite of result codes.
    return ds->SetColumn(row, col, &plain, nullptr) != 0 ? Ze_Result() : Ze_Result(-1);
}
