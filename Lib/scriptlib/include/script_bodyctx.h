// Ze_ScriptBodyCtx: a scope of a script with its own local variables: the
// globals of a script, the parameters and locals of a function, and the
// bodies of loops and of if and switch branches. Questions it cannot answer
// from its locals or its script's functions go to the parent scope.
#pragma once

#include "ze_exprcontext.h"
#include "ze_variable.h"

class Ze_Script;

class Ze_ScriptBodyCtx : public Ze_ExprContext {
public:
    Ze_ScriptBodyCtx(Ze_ExprContext* parent = nullptr, Ze_Script* script = nullptr);
    Ze_ScriptBodyCtx(const Ze_ScriptBodyCtx& other);
    Ze_ScriptBodyCtx& operator=(const Ze_ScriptBodyCtx& other);
    ~Ze_ScriptBodyCtx() override;

    Ze_VarObjectBase* GetSelfComponent() override;
    int GetVarType(const Ze_WString& name, Ze_ExprObjInfo& info) override;
    int GetMethodType(const Ze_WString& name, Ze_ExprObjInfo& info) override;
    Ze_Result GetContextPath(Ze_WString& path) override;
    int GetReserved(const Ze_WString& name, Ze_Variant& value) override;
    Ze_ExprDataset* GetDefaultDataset() override;
    Ze_ExprDataset* GetDataset(const Ze_WString& id) override;
    Ze_Result GetVarValue(const Ze_WString& name, Ze_Variant& value) override;
    Ze_Result SetVarValue(const Ze_WString& name, const Ze_Variant& value, int create) override;
    void AddVariableListChain(Ze_VariableListChain& chain) override;
    Ze_Result GetExtFuncValue(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret,
                              Ze_ExprContext* caller) override;
    Ze_Result GetScriptFuncValue(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret) override;
    Ze_ExprContext* GetChildContext(const Ze_WString& id) override;
    Ze_VarObjectBase* GetComponent(const Ze_WString& id) override;
    void OnRunTimeError(const Ze_Result& result) override;
    void OnVarChanged(const Ze_WString& name, const Ze_Variant& oldValue, const Ze_Variant& newValue) override;

    Ze_VariableList& GetLocals() noexcept { return m_locals; }
    const Ze_VariableList& GetLocals() const noexcept { return m_locals; }
    // Adds the local or gives an existing one the value.
    void SetLocal(const Ze_WString& name, const Ze_Variant& value) { m_locals.AddVariable(name, value); }
    // The same, looking first at the index hint, which receives the local's
    // index (negative when there is none).
    void SetLocal(const Ze_WString& name, const Ze_Variant& value, int& hint);

protected:
    Ze_VariableList m_locals;
};
