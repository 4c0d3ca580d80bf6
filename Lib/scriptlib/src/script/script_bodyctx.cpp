// Ze_ScriptBodyCtx: locals first, then the scope's script functions, then
// the parent scope.
#include "script_bodyctx.h"

#include "script_engine.h"
#include "ze_text.h"

// Resolves names for one running statement body. A query is answered from the body's own variable
// list or its script's functions, and what neither holds climbs through m_parent, so nested bodies
// form a chain from the innermost scope outwards. Component, dataset and error calls have no local
// answer and go straight up. Where the chain ends, lookups give null, 0 or an error code.
Ze_ScriptBodyCtx::Ze_ScriptBodyCtx(Ze_ExprContext* parent, Ze_Script* script)
    : Ze_ExprContext(parent, script, nullptr, nullptr, nullptr), m_locals(1) {}

Ze_ScriptBodyCtx::Ze_ScriptBodyCtx(const Ze_ScriptBodyCtx& other) : Ze_ExprContext(other), m_locals(other.m_locals) {}

Ze_ScriptBodyCtx& Ze_ScriptBodyCtx::operator=(const Ze_ScriptBodyCtx& other) {
    if (&other != this) {
        Ze_ExprContext::operator=(other);
        m_locals = other.m_locals;
    }
    return *this;
}

Ze_ScriptBodyCtx::~Ze_ScriptBodyCtx() = default;

// hint belongs to the caller and comes back as the index AddVariable gave, so the next call can
// skip the search. With two locals, a hint of -1 or 2 is out of range and takes the AddVariable
// path.
void Ze_ScriptBodyCtx::SetLocal(const Ze_WString& name, const Ze_Variant& value, int& hint) {
    // Names are unique in the list regardless of case, so a local of the
    // name at the hint is the one a search would find.
    if (hint >= 0 && hint < m_locals.Count()) {
        const Ze_Variable* local = m_locals.GetItem(hint);
        if (local != nullptr && ze_stricmpW(local->Id(), name) == 0) {
            m_locals.SetVariant(hint, value);
            return;
        }
    }
    hint = m_locals.AddVariable(name, value);
}

Ze_VarObjectBase* Ze_ScriptBodyCtx::GetSelfComponent() {
    return m_parent != nullptr ? m_parent->GetSelfComponent() : nullptr;
}

int Ze_ScriptBodyCtx::GetVarType(const Ze_WString& name, Ze_ExprObjInfo& info) {
    if (int i = m_locals.FindId(name); i >= 0) {
        // info receives the stored variable itself, not a copy of its value, so an assignment that
        // resolved the name once can later write straight into it.
        info.SetVarType(this, name, m_locals.GetSafeItem(i));
        return ZE_OBJ_VARIABLE;
    }
    return m_parent != nullptr ? m_parent->GetVarType(name, info) : ZE_OBJ_NOTFOUND;
}

int Ze_ScriptBodyCtx::GetMethodType(const Ze_WString& name, Ze_ExprObjInfo& info) {
    if (m_script != nullptr) {
        // A function of the body's script hides one of the same name further up.
        if (Ze_ScriptFunc* function = m_script->GetFunc(name)) {
            info.SetScriptFunc(this, name, function);
            return ZE_OBJ_SCRIPTFUNC;
        }
    }
    return m_parent != nullptr ? m_parent->GetMethodType(name, info) : ZE_OBJ_NOTFOUND;
}

Ze_Result Ze_ScriptBodyCtx::GetContextPath(Ze_WString& path) {
    return m_parent != nullptr ? m_parent->GetContextPath(path) : Ze_Result();
}

int Ze_ScriptBodyCtx::GetReserved(const Ze_WString& name, Ze_Variant& value) {
    return m_parent != nullptr ? m_parent->GetReserved(name, value) : 0;
}

Ze_ExprDataset* Ze_ScriptBodyCtx::GetDefaultDataset() {
    return m_parent != nullptr ? m_parent->GetDefaultDataset() : nullptr;
}

Ze_ExprDataset* Ze_ScriptBodyCtx::GetDataset(const Ze_WString& id) {
    return m_parent != nullptr ? m_parent->GetDataset(id) : nullptr;
}

Ze_Result Ze_ScriptBodyCtx::GetVarValue(const Ze_WString& name, Ze_Variant& value) {
    if (const Ze_Variable* local = m_locals.GetItem(name)) {
        value = local->Var();
        return Ze_Result();
    }
    return m_parent != nullptr ? m_parent->GetVarValue(name, value) : Ze_Result(ZE_OBJ_NOTFOUND);
}

Ze_Result Ze_ScriptBodyCtx::SetVarValue(const Ze_WString& name, const Ze_Variant& value, int create) {
    if (int i = m_locals.FindId(name); i >= 0) {
        m_locals.SetVariant(i, value);
        return Ze_Result();
    }
    // create adds the variable here without asking the parent. If only the parent has n, create 1
    // makes a separate n that hides the outer one, while create 0 passes the write up, and the 0
    // keeps outer bodies from adding n.
    if (create) {
        m_locals.AddVariable(name, value);
        return Ze_Result();
    }
    return m_parent != nullptr ? m_parent->SetVarValue(name, value, 0) : Ze_Result(ZE_OBJ_NOTFOUND);
}

void Ze_ScriptBodyCtx::AddVariableListChain(Ze_VariableListChain& chain) {
    // The chain gets the live list's address, inner scope before outer.
    chain.Add(&m_locals);
    if (m_parent != nullptr)
        m_parent->AddVariableListChain(chain);
}

Ze_Result Ze_ScriptBodyCtx::GetExtFuncValue(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret,
                                            Ze_ExprContext* caller) {
    return m_parent != nullptr ? m_parent->GetExtFuncValue(name, args, ret, caller) : Ze_Result(-1);
}

Ze_Result Ze_ScriptBodyCtx::GetScriptFuncValue(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_script != nullptr) {
        if (Ze_ScriptFunc* function = m_script->GetFunc(name))
            return function->ExecFunc(args, ret);
    }
    return m_parent != nullptr ? m_parent->GetScriptFuncValue(name, args, ret) : Ze_Result(-1);
}

Ze_ExprContext* Ze_ScriptBodyCtx::GetChildContext(const Ze_WString& id) {
    return m_parent != nullptr ? m_parent->GetChildContext(id) : nullptr;
}

Ze_VarObjectBase* Ze_ScriptBodyCtx::GetComponent(const Ze_WString& id) {
    return m_parent != nullptr ? m_parent->GetComponent(id) : nullptr;
}

void Ze_ScriptBodyCtx::OnRunTimeError(const Ze_Result& result) {
    if (m_parent != nullptr)
        m_parent->OnRunTimeError(result);
}

// Empty, so a change notice that reaches a body stops here instead of climbing to the parent.
void Ze_ScriptBodyCtx::OnVarChanged(const Ze_WString&, const Ze_Variant&, const Ze_Variant&) {}
