// Scripts and their functions: Ze_Script holds the global variables of a
// form's or service's script, the initialisers that declare them and the
// named functions; Ze_ScriptFunc is one function with its parameters, its
// statements and its long-lived scope.
#pragma once

#include <span>

#include "script_bodyctx.h"
#include "script_oplist.h"
#include "ze_expr.h"
#include "ze_strlist.h"

class Ze_Script;
class Ze_ScriptFunc;

// Loads the scripts that a parsed script names in its #include lines.
class Ze_ScriptLoadHandler {
public:
    virtual ~Ze_ScriptLoadHandler() = default;
    [[nodiscard]] virtual Ze_Result LoadExternalScript(Ze_Script* script, Ze_WStrList& includes) = 0;
};

class Ze_ScriptFuncHandler : public Ze_ListObjHandler {
public:
    Ze_ScriptFuncHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    void _AssignItem(void* dst, const void* src) override;
    // Names compared ignoring ASCII case; a null element sorts first.
    int _CompareItem(const void* element, const void* key) override;
};

class Ze_ScriptFunc {
public:
    explicit Ze_ScriptFunc(Ze_Script* script = nullptr);
    Ze_ScriptFunc(Ze_Script* script, const Ze_WString& name);
    Ze_ScriptFunc(const Ze_ScriptFunc& other);
    // Takes the name and both lists; keeps its own scope links.
    Ze_ScriptFunc& operator=(const Ze_ScriptFunc& other);
    ~Ze_ScriptFunc();

    // Takes the other's scope links, name and lists.
    void Set(const Ze_ScriptFunc& other);
    // Releases both lists and the name; the scope's locals stay.
    void Clear();

    void SetInfo(const Ze_WString& params, const Ze_WString& body, int protoLine, int bodyLine, Ze_WStrList* errors);
    [[nodiscard]] Ze_Result SetProto(const Ze_WString& params, int line, Ze_WStrList* errors);
    [[nodiscard]] Ze_Result SetBody(const Ze_WString& body, int line, Ze_WStrList* errors);

    // Runs the function; always success (failures go to OnRunTimeError).
    Ze_Result ExecFunc(const Ze_VariantList* args, Ze_Variant& ret);
    // The same with the argument values moved into the parameters, without
    // a list built for them.
    Ze_Result ExecFuncWith(std::span<Ze_Variant> args, Ze_Variant& ret);

    const Ze_WString& GetName() const noexcept { return m_name; }
    Ze_Script* GetScript() const noexcept { return m_scope.GetScript(); }
    Ze_ScriptBodyCtx& GetScope() noexcept { return m_scope; }
    const Ze_ScriptOpList& GetParams() const noexcept { return m_params; }
    const Ze_ScriptOpList& GetStatements() const noexcept { return m_statements; }

    static void InitWithMemory(Ze_ScriptFunc* p);
    static void FreeWithMemory(Ze_ScriptFunc* p);

    static Ze_ScriptFuncHandler _ZeScriptFuncHandler;

protected:
    [[nodiscard]] Ze_Result ParseProto(const Ze_WString& params, int line, Ze_WStrList* errors);
    [[nodiscard]] Ze_Result ParseBody(Ze_ScriptOpList& ops, Ze_ScriptBodyCtx* scope, const Ze_WString& text, int line,
                                      Ze_WStrList* errors);
    [[nodiscard]] Ze_Result ParseLine(Ze_ScriptOp* node, const Ze_WString& text, int line, Ze_WStrList* errors);
    [[nodiscard]] Ze_Result ParseVar(Ze_ScriptOp* node, const Ze_WString& text, int line, Ze_WStrList* errors);
    [[nodiscard]] Ze_Result ParseFor(Ze_ScriptOp* node, Ze_ScriptBodyCtx* scope, const Ze_WString& header,
                                     int headerLine, const Ze_WString& body, int bodyLine, Ze_WStrList* errors);
    [[nodiscard]] Ze_Result ParseWhile(Ze_ScriptOp* node, Ze_ScriptBodyCtx* scope, const Ze_WString& header,
                                       int headerLine, const Ze_WString& body, int bodyLine, Ze_WStrList* errors);
    [[nodiscard]] Ze_Result ParseSwitch(Ze_ScriptOp* node, Ze_ScriptBodyCtx* scope, const Ze_WString& header,
                                        int headerLine, const Ze_WString& body, int bodyLine, Ze_WStrList* errors);
    Ze_Result ExecBody(const Ze_ScriptOpList& ops, Ze_ScriptBodyCtx* scope, Ze_Variant& ret);

private:
    // One invocation; bind(i, parameter) gives parameter i its value.
    template <class Binder>
    Ze_Result Invoke(Binder bind, Ze_Variant& ret);

    friend class Ze_ScriptBodyParser;
    friend class Ze_ScriptExecutor;

    Ze_WString m_name;
    Ze_ScriptBodyCtx m_scope;
    Ze_ScriptOpList m_params;
    Ze_ScriptOpList m_statements;
    int m_active = 0;      // invocations under way
    int m_parseDepth = 0;  // bodies being parsed, one inside the other
};

class Ze_ScriptFuncList : public Ze_ObjList {
public:
    Ze_ScriptFuncList() noexcept;
    Ze_ScriptFuncList(const Ze_ScriptFuncList& other) noexcept;
    Ze_ScriptFuncList& operator=(const Ze_ScriptFuncList& other);
    ~Ze_ScriptFuncList();

    // Index of an existing function of the name (left unchanged), else of
    // the copy of func inserted.
    int Add(Ze_ScriptFunc& func);
    int FindId(const char16_t* name) const;
    Ze_ScriptFunc* GetFunc(const char16_t* name);
    Ze_ScriptFunc* GetItem(int i) const { return static_cast<Ze_ScriptFunc*>(Ze_ObjList::GetItem(i)); }
    Ze_ScriptFunc* GetSafeItem(int i) { return static_cast<Ze_ScriptFunc*>(Ze_ObjList::GetSafeItem(i)); }
    const Ze_ScriptFunc& operator[](int i) const;
    // The storage the items are listed in; it changes when the list stops
    // sharing it with a copy.
    const void* GetStorage() const noexcept { return GetListData(); }
};

class Ze_Script : public Ze_ScriptBodyCtx {
public:
    explicit Ze_Script(Ze_ExprContext* external = nullptr);
    Ze_Script(const Ze_Script& other);
    Ze_Script& operator=(const Ze_Script& other);
    ~Ze_Script() override;

    // Releases globals, functions and initialisers and allows ExecGlobal
    // again; the source stays.
    void Clear();
    // What names of the external context stand for changed (a component
    // made or destroyed): expressions of this script resolve them again.
    void RenewNames() noexcept { RenewSerial(); }
    void SetExternalContext(Ze_ExprContext* external) noexcept { SetParentCtx(external); }
    Ze_ExprContext* GetParentCtx() const noexcept { return Ze_ExprContext::GetParentCtx(); }

    // -1 when vars is empty, else the number of variables in vars.
    int AddVariable(const Ze_VariableList& vars, int overwrite);

    [[nodiscard]] Ze_Result Parse(const Ze_WString& text, Ze_ScriptLoadHandler* loader, Ze_WStrList* errors);
    Ze_Result ExecGlobal();

    Ze_ScriptFunc* GetFunc(const Ze_WString& name);
    Ze_Result ExecFunc(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result ExecFunc(const Ze_WString& name, int argc, Ze_Variant* argv, Ze_Variant& ret);
    int FindVar(const Ze_WString& name);
    Ze_Result GetVarValue(const Ze_WString& name, Ze_Variant& value) override;
    Ze_Result SetVarValue(const Ze_WString& name, const Ze_Variant& value) { return SetGlobalValue(name, value); }
    using Ze_ScriptBodyCtx::SetVarValue;

    int GetCodePage() const noexcept { return m_codePage; }
    void SetCodePage(int codePage) noexcept { m_codePage = codePage; }
    const Ze_WString& GetSource() const noexcept { return m_source; }
    const Ze_ScriptOpList& GetInitialisers() const noexcept { return m_initialisers; }
    const Ze_ScriptFuncList& GetFuncList() const noexcept { return m_functions; }
    int IsExecuted() const noexcept { return m_executed; }
    // Changes whenever the function list may have changed (parsing,
    // clearing, assignment), so that a call site can keep the function it
    // found while the number stays the same.
    unsigned GetFunctionsVersion() const noexcept { return m_functionsVersion; }

    // Script calls that can nest, each one evaluation inside the other,
    // before the evaluator's nesting limit fails the next one (the limit
    // counts eval and callbacks as well).
    static constexpr int kMaxCallDepth = 200;

    // A budget for hosts that run untrusted text: once maxSteps statements
    // of this script have run (an empty body counts as one), or
    // maxMilliseconds have passed since this call, the run fails with the
    // script error (reported once) and every body of this script stops at
    // its next statement. A "+" that would make a text, array or binary
    // value longer than maxValueLength fails with the out-of-memory error.
    // 0 leaves a limit off; each call starts the count and the clock afresh.
    void SetRunLimit(long long maxSteps, int maxMilliseconds, int maxValueLength = 0);
    // Counts one statement against the budget; false once it is spent.
    bool TakeStep() {
        if (m_stepLimit == 0 && m_deadline == 0 && !m_budgetSpent)
            return true;
        return TakeLimitedStep();
    }
    int GetValueLimit() const noexcept { return m_valueLimit; }
    // Every body of this script stops at its next statement, as when the
    // budget is spent but without a report (a form that closed itself);
    // Resume lets it run again, with the budget as it was.
    void Halt() noexcept {
        if (!m_halted)
            m_spentBeforeHalt = m_budgetSpent;
        m_halted = true;
        m_budgetSpent = true;
    }
    void Resume() noexcept {
        if (!m_halted)
            return;
        m_halted = false;
        m_budgetSpent = m_spentBeforeHalt;
    }

protected:
    [[nodiscard]] Ze_Result ParseScript(Ze_WStrList& includes, const char16_t* text, Ze_WStrList* errors);
    int AddInclude(Ze_WStrList& includes, const Ze_WString& line);
    int AddVariable(const Ze_WString& declarations);

private:
    bool TakeLimitedStep();
    Ze_Result SetGlobalValue(const Ze_WString& name, const Ze_Variant& value);

    int m_codePage = 1252;
    Ze_ScriptOpList m_initialisers;
    Ze_ScriptFuncList m_functions;
    unsigned m_functionsVersion = 0;
    int m_executed = 0;
    long long m_stepLimit = 0;  // 0: no limit
    long long m_steps = 0;
    long long m_deadline = 0;  // steady-clock milliseconds; 0: none
    int m_valueLimit = 0;      // 0: none
    bool m_budgetSpent = false;
    bool m_halted = false;
    bool m_spentBeforeHalt = false;
    Ze_WString m_source;
};
