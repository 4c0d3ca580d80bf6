// The evaluator's stack machine: members, increments and the reductions
// that apply pending operators, indexes and arguments.
#include <algorithm>
#include <climits>
#include <utility>

#include "builtins/builtin_table.h"
#include "expr_eval.h"
#include "expr_number_ops.h"
#include "held_object.h"
#include "value_limits.h"

namespace {

// Kinds whose value the index operator reads first.
bool IsIndexReadKind(short kind) {
    // Dataset, component, composite, column and variable entries are left out, because Index turns
    // those into a reference to an element or row instead of reading a value out of them first.
    switch (kind) {
    case ZE_OBJ_VALUE:
    case ZE_OBJ_API:
    case ZE_OBJ_SCRIPTFUNC:
    case ZE_OBJ_INTFUNC:
    case ZE_OBJ_RESERVED:
    case ZE_OBJ_VARELEMENT:
    case ZE_OBJ_PROPERTY:
    case ZE_OBJ_METHOD:
    case ZE_OBJ_ELEMENT: return true;
    default: return false;
    }
}

Ze_Variant Compare(const Ze_Variant& left, const Ze_Variant& right, short op) {
    return Ze_Variant(Var_Cmp(left, right, op));
}

// The value of a binary operator other than adding.
void ApplyOperator(unsigned short cur, const Ze_Variant& left, const Ze_Variant& right, Ze_Variant& out) {
    switch (cur) {
    case ZE_EXPR_ADD: Var_Add(left, right, out); break;
    case ZE_EXPR_SUB: Var_Sub(left, right, out); break;
    case ZE_EXPR_MUL: Var_Mul(left, right, out); break;
    case ZE_EXPR_DIV: Var_Div(left, right, out); break;
    case ZE_EXPR_MOD: Var_Mod(left, right, out); break;
    case ZE_EXPR_EQ: out = Compare(left, right, ZE_OP_EQ); break;
    case ZE_EXPR_GT: out = Compare(left, right, ZE_OP_GT); break;
    case ZE_EXPR_GE: out = Compare(left, right, ZE_OP_GE); break;
    case ZE_EXPR_LT: out = Compare(left, right, ZE_OP_LT); break;
    case ZE_EXPR_LE: out = Compare(left, right, ZE_OP_LE); break;
    // Not-equal is the negation of the equality test, so for the same two values exactly one of
    // the two operators gives 1.
    case ZE_EXPR_NE: out.Set(Var_Cmp(left, right, ZE_OP_EQ) == 0 ? 1 : 0); break;
    case ZE_EXPR_AND: out.Set(Var_AndOr(left, right, ZE_OP_AND)); break;
    case ZE_EXPR_OR: out.Set(Var_AndOr(left, right, ZE_OP_OR)); break;
    // The operand of a NOT stands on the right. Or-ing it with 0 reduces it to its truth, which is
    // then inverted; the left value plays no part.
    case ZE_EXPR_NOT: out.Set(Var_AndOr(right, Ze_Variant(0), ZE_OP_OR) == 0 ? 1 : 0); break;
    default: out.Set(right); break;
    }
}

}  // namespace

// A false answer means that the number shortcut does not apply, not that the evaluation failed;
// CombineValues then takes the general path.
bool ze_expr::CombineNumbersIn(Ze_ExprContext* ctx, unsigned short cur, const Ze_Variant& left, const Ze_Variant& right,
                               Ze_Variant& out) {
    // Adding two numbers joins a length of 2 under the script's limit.
    constexpr long long kNumbersJoined = 2;
    if (cur == ZE_EXPR_ADD) {
        // Only a positive limit below 2 turns the shortcut off: a limit of 1 sends 3 + 4 to
        // Ze_AddValues, while 0 or 2 lets the numbers be added directly.
        const long long limit = Ze_ValueLimit(ctx);
        if (limit > 0 && limit < kNumbersJoined)
            return false;
    }
    return CombineNumbers(cur, left, right, out);
}

Ze_Result ze_expr::CombineValues(Ze_ExprContext* ctx, unsigned short cur, const Ze_Variant& left,
                                 const Ze_Variant& right, Ze_Variant& out) {
    if (CombineNumbersIn(ctx, cur, left, right, out))
        return Ze_Result();
    // Adding has its own general routine because it needs the context and can fail; the other
    // operators have no failure to report here.
    if (cur == ZE_EXPR_ADD)
        return Ze_AddValues(ctx, left, right, out);
    ApplyOperator(cur, left, right, out);
    return Ze_Result();
}

bool Ze_ExprMachine::ResolveMember(int i, const Ze_ExprOp& op) {
    Ze_ExprStackObj* top = Top();
    if (IsReadKind(top->GetKind())) {
        // Remembering has to come before the read. The record then keeps what the name stands for,
        // such as the variable, and later passes read its current value; after MakeReadable it
        // would keep the value or object of this pass.
        Remember(i);
        if (!MakeReadable(*top))
            return false;
    }
    const bool method = op.opcode == ZE_EXPR_METHOD;
    const Ze_WString& name = op.text;
    switch (top->GetKind()) {
    case ZE_OBJ_DATASET:
        if (!method) {
            auto* ds = dynamic_cast<Ze_ExprDataset*>(top->GetComponent());
            // A dataset's columns win over its properties of the same name. A name that is no
            // column, and every method, falls through to the component rules.
            if (const int col = ds != nullptr ? ds->ColumnIndex(name) : -1; col >= 0) {
                // Each read and write takes the dataset's row of that moment.
                top->SetColumn(nullptr, name, Ze_ExprObjColumn::kDatasetPosition, col);
                return true;
            }
        }
        [[fallthrough]];
    case ZE_OBJ_COMPONENT: {
        // Only a live object is asked for its members; a gone one fails
        // when the member is used.
        Ze_VarObjectBase* object = top->GetVarObject()->GetLiveObject();
        if (method) {
            Ze_VarObjectBase::MethodEntry entry = nullptr;
            // A member that is not found does not fail at this point: the entry keeps the name
            // with a null pointer, and the step succeeds.
            if (object == nullptr || object->GetMethodInfo(name, entry) == 0)
                entry = nullptr;
            top->SetObjMethod(nullptr, name, entry);
        } else {
            Ze_VarObjectBase::PropertyGetter getter = nullptr;
            Ze_VarObjectBase::PropertySetter setter = nullptr;
            if (object == nullptr || object->GetPropertyInfo(name, getter, setter) == 0)
                getter = nullptr, setter = nullptr;
            top->SetObjProp(nullptr, name, getter, setter);
        }
        return true;
    }
    case ZE_OBJ_COMPOSITE: return CompositeMember(i, op);
    case ZE_OBJ_VALUE: return ValueMember(i, op);
    default: top->ClearValue(); return true;
    }
}

// The member is resolved anew on every pass: what the call site keeps is
// the form itself, a weak reference checked at each use, never a pointer
// into the other form (a context, a variable, a function), which may end
// before the line runs again.
bool Ze_ExprMachine::CompositeMember(int i, const Ze_ExprOp& op) {
    // This has to happen while the entry still holds the form, since each branch below overwrites
    // it. If ResolveMember already remembered the entry before reading it, the record has its
    // cache and this call changes nothing.
    Remember(i);
    Ze_ExprStackObj* top = Top();
    const Ze_VarObject* composite = top->GetVarObject();
    if (composite == nullptr || composite->IsValid() == 0)
        return Fail(ze_expr::InvalidObject());
    Ze_ExprContext* ctx2 = top->GetContext();
    const Ze_WString& name = op.text;
    Ze_ExprObjInfo& t = m_stack.Answer();
    if (op.opcode == ZE_EXPR_METHOD) {
        const int code = ctx2 != nullptr ? ctx2->GetMethodType(name, t) : 0;
        // The context can answer in two ways: a filled t is the finished resolution and is taken
        // as it is, otherwise the returned code says which kind of entry to build.
        if (t.GetKind() != ZE_OBJ_EMPTY) {
            top->Set(t);
            return true;
        }
        // ZE_OBJ_VALUE: a method of the context's own component.
        switch (code) {
        case ZE_OBJ_VALUE: {
            Ze_VarObjectBase* self = ctx2->GetSelfComponent();
            Ze_VarObjectBase::MethodEntry entry = nullptr;
            if (self == nullptr || self->GetMethodInfo(name, entry) == 0)
                entry = nullptr;
            top->SetObjMethod(nullptr, name, entry);
            return true;
        }
        case ZE_OBJ_API: top->SetApiFunc(ctx2, name, nullptr); return true;
        // ScriptSearch also returns true when it finds no function and then leaves the top alone.
        // Clearing first keeps the form itself from remaining as the answer.
        case ZE_OBJ_SCRIPTFUNC: top->ClearValue(); return ScriptSearch(ctx2, name);
        default: break;
        }
        // Built-ins are tried last, so a method the form's context knows hides a built-in of the
        // same name. The built-in is bound to the form's context, not to the one running the
        // expression.
        Ze_ExprIntFuncPtr function = ze_builtins::GetIntFunc(name);
        if (function == nullptr)
            return Fail(Ze_Result(-1));
        top->SetIntFunc(ctx2, name, function);
        return true;
    }
    if (ctx2 == nullptr)
        return Fail(Ze_Result(-1));
    const int code = ze_expr::GetExprVarType(ctx2, name, t);
    // The filled answer counts only when its kind agrees with the returned code; on a mismatch the
    // code decides and the entry is built from the name below.
    if (t.GetKind() != ZE_OBJ_EMPTY && t.GetKind() == code) {
        top->Set(t);
        return true;
    }
    switch (code) {
    case ZE_OBJ_DATASET: top->SetComponent(ctx2->GetDataset(name)); return true;
    case ZE_OBJ_COMPONENT: top->SetComponent(ctx2->GetComponent(name)); return true;
    case ZE_OBJ_COMPOSITE: top->SetComposit(ctx2->GetChildContext(name)); return true;
    case ZE_OBJ_COLUMN: top->SetColumn(ctx2->GetDefaultDataset(), name, -1); return true;
    case ZE_OBJ_SELFPROP: {
        Ze_VarObjectBase* self = ctx2->GetSelfComponent();
        Ze_VarObjectBase::PropertyGetter getter = nullptr;
        Ze_VarObjectBase::PropertySetter setter = nullptr;
        if (self == nullptr || self->GetPropertyInfo(name, getter, setter) == 0)
            getter = nullptr, setter = nullptr;
        top->SetObjProp(self, name, getter, setter);
        return true;
    }
    case ZE_OBJ_RESERVED: top->SetRsvVar(ctx2, name, nullptr); return true;
    case ZE_OBJ_VARIABLE: top->SetVarType(ctx2, name, nullptr); return true;
    // A name the form does not know is no error: it becomes an automatic variable of that form's
    // context.
    default: top->SetAutoVar(ctx2, name); return true;
    }
}

bool Ze_ExprMachine::ValueMember(int i, const Ze_ExprOp& op) {
    Ze_ExprStackObj* top = Top();
    Ze_ExprIntFuncPtr function = ze_builtins::GetIntFunc(op.text);
    if (function == nullptr)
        return Fail(Ze_Result(-1));
    if (op.opcode == ZE_EXPR_METHOD)
        Remember(i);
    // The value before the dot becomes the built-in's first argument, so v.f(2) ends up with the
    // arguments v and 2. It is copied out first because ClearValue drops it from the entry.
    Ze_Variant first;
    top->GetStaticValue(first);
    top->ClearValue();
    top->SetIntFunc(m_ctx, op.text, function);
    top->args.Add(first);
    return true;
}

bool Ze_ExprMachine::Postfix(const Ze_ExprOp& op) {
    Ze_ExprStackObj* top = Top();
    Ze_Variant v;
    if (!Succeeded(top->GetStaticValue(v)))
        return false;
    // Binary and array values are left as they are, without a write, and the entry goes on
    // standing for the same thing.
    if (v.vt == ZE_VT_BINARY || v.vt == ZE_VT_ARRAY)
        return true;
    const int old = v.ToInteger();
    const int delta = op.opcode == ZE_EXPR_POSTINC ? 1 : -1;
    // The sum is formed in unsigned arithmetic so that 2147483647 wraps to -2147483648 instead of
    // overflowing a signed int. The write must precede TakeValue, while the entry still stands for
    // its target: with x at 5, x++ writes 6 and then leaves 5 as the result.
    if (!Succeeded(top->SetObjValue(Ze_Variant(static_cast<int>(static_cast<unsigned>(old) + delta)))))
        return false;
    top->TakeValue(Ze_Variant(old));
    return true;
}

bool Ze_ExprMachine::Reduce(int i, const Ze_ExprOp& op) {
    const unsigned short c = op.opcode;
    // A group record applies at most op.count pending operators; the other closing records may
    // work down the whole stack until a bracket stops them. Entry 0 has nothing below it, hence
    // the loop's check on the depth.
    const int n = c == ZE_EXPR_GROUP ? std::min<int>(op.count, m_depth) : m_depth;
    const Ze_ExprOp* next = Op(i + 1);
    for (int k = 0; k < n && m_depth > 0; ++k) {
        Ze_ExprStackObj* top = Top();
        const unsigned short cur = top->GetOperator();
        // In a + b * c, a group after b sees that the multiplication ranks higher and leaves the
        // addition pending. Equal ranks do not stop it, so 8 - 3 - 2 is reduced to 5 - 2 and not
        // to 8 - 1.
        if (c == ZE_EXPR_GROUP && next != nullptr && ZeExprOpPrecedence(next->opcode) > ZeExprOpPrecedence(cur))
            return true;
        if (cur == ZE_EXPR_INDEX && c == ZE_EXPR_CLOSE_INDEX)
            return Index(i);
        if (cur == ZE_EXPR_ARGLIST && (c == ZE_EXPR_COMMA || c == ZE_EXPR_CLOSE_PAREN))
            return Argument(i, c);
        if (cur == ZE_EXPR_PAREN) {
            if (c == ZE_EXPR_CLOSE_PAREN) {
                // The entry itself is handed down, without reading its value, and the bracket's
                // entry is then removed. Any other record stops at the open parenthesis and leaves
                // it pending.
                Below()->SetObject(top);
                Pop(i);
            }
            return true;
        }
        if (cur == ZE_EXPR_INDEX)
            return true;
        if (cur == ZE_EXPR_PREINC) {
            if (!PrefixStep(1, false))
                return false;
        } else if (cur == ZE_EXPR_PREDEC) {
            if (!PrefixStep(-1, true))
                return false;
        } else if (ZeExprIsOperator(cur)) {
            if (!Binary(cur))
                return false;
        }
        // Prefix steps and binary operators leave their result in the entry below, so the top can
        // go. For 2 + 3 the lower entry becomes 5 and the depth falls from 1 to 0.
        Pop(i);
    }
    return true;
}

bool Ze_ExprMachine::PrefixStep(int delta, bool writeArrays) {
    Ze_ExprStackObj* top = Top();
    Ze_Variant v;
    if (!Succeeded(top->GetStaticValue(v)))
        return false;
    // Binary values are never stepped. Beyond that the two directions differ: an increment passes
    // over arrays and a decrement passes over objects.
    const bool skip = v.vt == ZE_VT_BINARY || (writeArrays ? v.vt == ZE_VT_OBJECT : v.vt == ZE_VT_ARRAY);
    if (!skip)
        top->SetObjValue(Ze_Variant(static_cast<int>(static_cast<unsigned>(v.ToInteger()) + delta)));
    // The entry is handed down after the write, so the result of the prefix form is the target
    // with its new value.
    Below()->SetObject(top);
    return true;
}

namespace {

// The value an entry holds itself or through the variable or dataset cell
// it stands for, which reading takes as it is without running anything or
// copying; null for others.
const Ze_Variant* HeldValue(Ze_ExprStackObj& entry) {
    // The pointer leads into storage that belongs to the entry, the variable or the cell. It must
    // not be kept across anything that can run script or change that storage.
    switch (entry.GetKind()) {
    case ZE_OBJ_VALUE: return &entry.GetValue();
    case ZE_OBJ_VARIABLE: {
        const Ze_ExprObjVar& var = entry.GetObjVar();
        return var.variable != nullptr && var.context != nullptr ? &var.variable->Var() : nullptr;
    }
    case ZE_OBJ_COLUMN: return entry.PeekColumn();
    default: return nullptr;
    }
}

}  // namespace

bool Ze_ExprMachine::OperandValue(Ze_ExprStackObj& entry, Ze_Variant& scratch, const Ze_Variant*& value) {
    // The result points either at held storage or at scratch, so the caller's scratch has to live
    // as long as the pointer is used.
    value = HeldValue(entry);
    if (value != nullptr)
        return true;
    value = &scratch;
    return Succeeded(entry.GetObjValue(scratch));
}

bool Ze_ExprMachine::Binary(unsigned short cur) {
    Ze_ExprStackObj* top = Top();
    Ze_ExprStackObj* below = Below();
    Ze_Variant rightRead;
    Ze_Variant leftRead;
    const Ze_Variant* right = nullptr;
    const Ze_Variant* left = nullptr;
    if (!OperandValue(*top, rightRead, right))
        return false;
    left = HeldValue(*below);
    if (left == nullptr) {
        // Reading the left operand may run a function that changes the
        // variable the right one stands for: the right value is taken first.
        if (right != &rightRead && right != &top->GetValue()) {
            // With x at 1 and f setting x to 5 and returning 10, f() + x gives 11 because the 1 is
            // copied before f runs. A value in scratch or in the top entry itself needs no such
            // copy.
            rightRead = *right;
            right = &rightRead;
        }
        left = &leftRead;
        if (!Succeeded(below->GetObjValue(leftRead)))
            return false;
    }
    // The result is built apart from the operands because left may point into the very entry that
    // receives it.
    Ze_Variant value;
    if (!Succeeded(ze_expr::CombineValues(m_ctx, cur, *left, *right, value)))
        return false;
    below->TakeValue(std::move(value));
    return true;
}

bool Ze_ExprMachine::Index(int i) {
    Ze_ExprStackObj* top = Top();
    Ze_ExprStackObj* below = Below();
    Ze_Variant key;
    if (!Succeeded(top->GetStaticValue(key)))
        return false;
    // An index of -1 and an empty name both mean not given. A key of 2 sets only the index, a key
    // of "x" only the name, and an empty or null key sets neither.
    int index = -1;
    Ze_WString name;
    if (key.vt == ZE_VT_INTEGER || key.vt == ZE_VT_DECIMAL)
        index = key.ToInteger();
    else if (key.vt != ZE_VT_EMPTY && key.vt != ZE_VT_NULL)
        name = key.ToString();
    if (IsIndexReadKind(below->GetKind())) {
        if (!MakeReadable(*below))
            return false;
    }
    switch (below->GetKind()) {
    case ZE_OBJ_DATASET:
    case ZE_OBJ_COMPONENT:
    case ZE_OBJ_COMPOSITE:
        // Only the key is noted in the entry here; the element is not fetched.
        below->SetKind(ZE_OBJ_ELEMENT);
        below->index = index;
        below->elementName = name;
        break;
    case ZE_OBJ_COLUMN:
        // A number picks the row. A text key is used only while the column has no name yet, and
        // otherwise leaves the entry unchanged.
        if (index >= 0)
            below->GetObjColumn().row = index;
        else if (!name.IsEmpty() && below->GetObjColumn().name.IsEmpty())
            below->GetObjColumn().name = name;
        break;
    case ZE_OBJ_VARIABLE:
        below->SetKind(ZE_OBJ_VARELEMENT);
        below->index = index;
        below->elementName = name;
        break;
    default: {
        // The value is taken out before the entry is reset to an empty one. That empty value
        // remains the result for a negative index, a text key or a value that is neither string
        // nor array.
        Ze_Variant x;
        if (!Succeeded(below->GetObjValue(x)))
            return false;
        below->SetValueType(m_ctx, Ze_Variant());
        below->GetValue().Clear();
        if (x.vt == ZE_VT_STRING && index >= 0) {
            below->GetValue().Set(x.GetConstStr()->Mid(index, 1));
        } else if (x.vt == ZE_VT_ARRAY && index >= 0) {
            const Ze_Variant& item = x.GetConstArray()->GetItemNN(index);
            // An object item is installed through FromObject instead of being set as a plain
            // value. The item refers into x, so x has to outlive this step.
            if (item.vt == ZE_VT_OBJECT) {
                if (!Succeeded(below->FromObject(item.GetConstObject())))
                    return false;
            } else {
                below->GetValue().Set(item);
            }
        }
        break;
    }
    }
    Pop(i);
    return true;
}

bool Ze_ExprMachine::Argument(int i, unsigned short c) {
    Ze_ExprStackObj* top = Top();
    Ze_ExprStackObj* below = Below();
    Ze_Variant read;
    const Ze_Variant* a = nullptr;
    if (!OperandValue(*top, read, a))
        return false;
    // An empty entry before the closing parenthesis adds nothing, so f() passes no argument; an
    // empty entry before a comma does count as one.
    if (!(top->GetKind() == ZE_OBJ_EMPTY && c == ZE_EXPR_CLOSE_PAREN))
        below->args.Add(*a);
    if (c == ZE_EXPR_COMMA) {
        // The same entry is reused for the next argument. For f(1, 2) the comma adds 1 and
        // restarts the entry, then the parenthesis adds 2 and pops it, leaving the function's
        // entry with both arguments.
        top->Clear();
        top->SetOperator(ZE_EXPR_ARGLIST);
        // The next argument starts at the following record, so its name is remembered there.
        // Beyond the range of a short the start is -1, which Remember declines.
        top->SetOpStartIdx(static_cast<short>(i + 1 <= SHRT_MAX ? i + 1 : -1));
        return true;
    }
    Pop(i);
    return true;
}
