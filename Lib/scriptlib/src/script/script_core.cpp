// Ze_Script: globals, functions by name, and the calls that contexts make
// into scripts.
#include "script_engine.h"

// Holds a script's globals and functions and lets other contexts call into them. The script is
// itself a body context whose script is itself, so its locals are the globals and external is the
// parent that unanswered names climb to. Call sites and expressions cache what they find here; the
// functions version and the context serial tell them when to look again.
Ze_Script::Ze_Script(Ze_ExprContext* external) : Ze_ScriptBodyCtx(external, this) {}

Ze_Script::Ze_Script(const Ze_Script& other)
    : Ze_ScriptBodyCtx(other),
      m_codePage(other.m_codePage),
      m_initialisers(other.m_initialisers),
      m_functions(other.m_functions),
      m_executed(other.m_executed),
      m_source(other.m_source) {
    // The copy must look names up in its own function list, not in the one of the script it was
    // copied from.
    SetScript(this);
    ++m_functionsVersion;
}

Ze_Script& Ze_Script::operator=(const Ze_Script& other) {
    if (&other != this) {
        Ze_ScriptBodyCtx::operator=(other);
        m_script = this;
        m_codePage = other.m_codePage;
        m_initialisers = other.m_initialisers;
        m_functions = other.m_functions;
        // A call site that found its callee at version 4 now sees 5 and asks GetFunc again,
        // instead of running a function of the replaced list.
        ++m_functionsVersion;
        m_executed = other.m_executed;
        m_source = other.m_source;
    }
    return *this;
}

Ze_Script::~Ze_Script() {
    Clear();
}

void Ze_Script::Clear() {
    m_locals.Clear();
    m_functions.Clear();
    ++m_functionsVersion;
    // Expressions keep the globals and functions they resolved against this
    // context for as long as its serial stays: a new serial makes them
    // resolve again instead of reaching what was just released.
    RenewSerial();
    m_initialisers.Clear();
    // ExecGlobal returns at once while this is set, so initialisers loaded after a Clear need it
    // back at 0.
    m_executed = 0;
}

// The result is the size of vars, skipped names included: three variables with one already present
// and overwrite 0 add two and return 3.
int Ze_Script::AddVariable(const Ze_VariableList& vars, int overwrite) {
    if (vars.Count() == 0)
        return -1;
    for (int i = 0; i < vars.Count(); ++i) {
        const Ze_Variable& var = vars[i];
        if (!overwrite && m_locals.FindId(var.Id()) >= 0)
            continue;
        m_locals.AddVariable(var.Id(), var.Var());
    }
    return vars.Count();
}

Ze_ScriptFunc* Ze_Script::GetFunc(const Ze_WString& name) {
    return m_functions.GetFunc(name);
}

// -1 means the name is unknown; a failure inside the function goes to its scope's OnRunTimeError
// and does not come back as a code.
Ze_Result Ze_Script::ExecFunc(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret) {
    Ze_ScriptFunc* function = GetFunc(name);
    if (function == nullptr)
        return Ze_Result(-1);
    return function->ExecFunc(args, ret);
}

Ze_Result Ze_Script::ExecFunc(const Ze_WString& name, int argc, Ze_Variant* argv, Ze_Variant& ret) {
    Ze_ScriptFunc* function = GetFunc(name);
    if ((argc > 0 && argv == nullptr) || function == nullptr)
        return Ze_Result(-1);
    Ze_VariantList args;
    for (int i = 0; i < argc; ++i)
        args.Add(argv[i]);
    return function->ExecFunc(&args, ret);
}

int Ze_Script::FindVar(const Ze_WString& name) {
    return m_locals.FindId(name);
}

// Unlike the body version, a miss ends here with -1 and the parent is not asked.
Ze_Result Ze_Script::GetVarValue(const Ze_WString& name, Ze_Variant& value) {
    const Ze_Variable* global = m_locals.GetItem(name);
    if (global == nullptr)
        return Ze_Result(-1);
    value = global->Var();
    return Ze_Result();
}

Ze_Result Ze_Script::SetGlobalValue(const Ze_WString& name, const Ze_Variant& value) {
    const int i = m_locals.FindId(name);
    if (i < 0)
        return Ze_Result(-1);
    m_locals.SetVariant(i, value);
    return Ze_Result();
}

// ---- calls from contexts into scripts

Ze_ScriptFunc* ZeScriptGetFunc(Ze_Script* script, const Ze_WString& name) {
    return script != nullptr ? script->GetFunc(name) : nullptr;
}

const Ze_ExprContext* ZeScriptContext(const Ze_Script* script) {
    return script;
}

Ze_Result ZeScriptExecFunc(Ze_ScriptFunc* function, const Ze_VariantList* args, Ze_Variant& ret) {
    if (function == nullptr)
        return Ze_Result(-1);
    return function->ExecFunc(args, ret);
}

int ZeScriptSetGlobal(Ze_Script* script, const Ze_WString& name, const Ze_Variant& value) {
    return script != nullptr ? script->SetVarValue(name, value).GetLastCode() : -1;
}

Ze_VariableList* ZeScriptGlobals(Ze_Script* script) {
    return script != nullptr ? &script->GetLocals() : nullptr;
}
