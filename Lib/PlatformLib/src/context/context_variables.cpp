// The variables a form sees, in four scopes: 3 the form script's globals
// (and through the parent chain the parent forms'), 2 the application
// group's list, 1 the application's globals, 0 the process-wide shared
// variables. Reading falls from a level down to the wider ones; setting by
// variable changes only what already exists, which is how transaction
// replies reach the form; a "name=value ..." text replaces a whole list,
// or adds to the form's globals without changing those it has.
#include "ze_context.h"
#include "ze_platformglobal.h"

namespace {
Ze_Variant* FindIn(Ze_VariableList* list, const Ze_WString& name) {
    Ze_Variable* variable = list != nullptr ? list->GetSafeItem(name) : nullptr;
    return variable != nullptr ? &variable->Var() : nullptr;
}
}  // namespace

Ze_Variant* Ze_Context::GetVariable(const Ze_WString& name, int level) {
    if (level >= 3) {
        if (Ze_Variant* own = FindIn(&m_formScript.GetLocals(), name))
            return own;
        Ze_Context* parent = GetParentContext();
        return level == 3 && parent != nullptr ? parent->GetVariable(name, 3) : nullptr;
    }
    if (Ze_Variant* group = FindIn(m_groupVariables, name))
        return group;
    if (level == 2 || m_application == nullptr)
        return nullptr;
    if (Ze_Variant* global = FindIn(m_application->GetVariableList(), name))
        return global;
    return level <= 0 ? FindIn(m_application->GetShareVarList(), name) : nullptr;
}

int Ze_Context::AddVariable(const Ze_WString& name, const Ze_Variant* value, int level) {
    Ze_VariableList* list = nullptr;
    switch (level) {
    case 3: list = &m_formScript.GetLocals(); break;
    case 2: list = m_groupVariables; break;
    case 1: list = m_application != nullptr ? m_application->GetVariableList() : nullptr; break;
    case 0: list = m_application != nullptr ? m_application->GetShareVarList() : nullptr; break;
    default: break;
    }
    return list != nullptr ? list->AddVariable(name, value) : -1;
}

int Ze_Context::SetVariable(const Ze_Variable* variable) {
    if (variable == nullptr)
        return 0;
    if (m_formScript.SetVarValue(variable->Id(), variable->Var()).GetLastCode() == 0)
        return 1;
    if (Ze_Context* parent = GetParentContext())
        return parent->SetVariable(variable);
    Ze_Variant* existing = GetVariable(variable->Id(), 0);
    if (existing == nullptr)
        return 0;
    *existing = variable->Var();
    return 1;
}

int Ze_Context::AddVariableStr(const Ze_WString& name, const Ze_WString& value, int level) {
    const Ze_Variant text(value);
    return AddVariable(name, &text, level);
}

int Ze_Context::SetVariableStr(const Ze_WString& text, int level) {
    if (level == 3) {
        Ze_VariableList pairs;
        (void)pairs.SetStr(static_cast<const char16_t*>(text));
        (void)m_formScript.AddVariable(pairs, 0);
        return pairs.Count();
    }
    Ze_VariableList* list = nullptr;
    switch (level) {
    case 2: list = m_groupVariables; break;
    case 1: list = m_application != nullptr ? m_application->GetVariableList() : nullptr; break;
    case 0: list = m_application != nullptr ? m_application->GetShareVarList() : nullptr; break;
    default: break;
    }
    return list != nullptr ? list->SetStr(static_cast<const char16_t*>(text)) : -1;
}
