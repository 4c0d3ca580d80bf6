// Ze_ExprContext: the chain of contexts through which expressions and
// scripts resolve names (variables, datasets, columns of the current row,
// reserved row words, script functions, dataset methods, components). A
// question a context cannot answer goes to its parent; 1000 means no context
// of the chain knows the name. The platform derives its form context,
// container and application object from it, the worker its service context,
// and the script engine the scopes of scripts.
#pragma once

#include <atomic>

#include "ze_exprdataset.h"
#include "ze_exprobjinfo.h"
#include "ze_result.h"
#include "ze_string.h"
#include "ze_variable.h"
#include "ze_variant.h"
#include "ze_varobject.h"

class Ze_Dataset;
class Ze_DatasetList;
class Ze_Script;
class Ze_ScriptFunc;
class Ze_ExprContext;

// A row of the reserved-word table.
struct _EXPR_RSVFUNC_INFO {
    char16_t name[20];
    Ze_ExprRsvAccessor accessor;
};

class Ze_ExprContext : public Ze_VarObjectCtx {
public:
    Ze_ExprContext(Ze_ExprContext* parent = nullptr, Ze_Script* script = nullptr, Ze_Dataset* dataset = nullptr,
                   Ze_VariableList* variables = nullptr, Ze_DatasetList* datasets = nullptr);
    // A copy keeps the source's serial: it counts as the same context for
    // the caches of expressions.
    Ze_ExprContext(const Ze_ExprContext& other);
    Ze_ExprContext& operator=(const Ze_ExprContext& other);

    // ---- from Ze_VarObjectCtx
    int IsValidComponent(Ze_VarObjectBase* component) const override;
    Ze_VarObjectBase* GetSelfComponent() override;

    virtual ~Ze_ExprContext();

    // ---- the resolution contract (codes: 0 done, 1000 not found)
    virtual int GetVarType(const Ze_WString& name, Ze_ExprObjInfo& info);
    virtual int GetMethodType(const Ze_WString& name, Ze_ExprObjInfo& info);
    virtual Ze_Result GetContextPath(Ze_WString& path);
    virtual int GetReserved(const Ze_WString& name, Ze_Variant& value);
    virtual Ze_ExprDataset* GetDefaultDataset();
    virtual Ze_ExprDataset* GetDataset(const Ze_WString& id);
    virtual Ze_Result GetVarValue(const Ze_WString& name, Ze_Variant& value);
    virtual Ze_Result SetVarValue(const Ze_WString& name, const Ze_Variant& value, int create);
    virtual void AddVariableListChain(Ze_VariableListChain& chain);
    virtual Ze_Result GetExtFuncValue(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret,
                                      Ze_ExprContext* caller);
    virtual Ze_Result GetScriptFuncValue(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret);
    virtual Ze_ExprContext* GetChildContext(const Ze_WString& id);
    virtual Ze_VarObjectBase* GetComponent(const Ze_WString& id);
    virtual void OnRunTimeError(const Ze_Result& result);
    virtual void OnVarChanged(const Ze_WString& name, const Ze_Variant& oldValue, const Ze_Variant& newValue);

    // ---- chain
    void SetParentCtx(Ze_ExprContext* parent) noexcept { m_parent = parent; }
    Ze_ExprContext* GetParentCtx() const noexcept { return m_parent; }
    void SetScript(Ze_Script* script) noexcept;
    Ze_Script* GetScript() const noexcept { return m_script; }
    Ze_VariableList* GetVariableList() const noexcept { return m_variables; }
    Ze_DatasetList* GetDatasetList() const noexcept { return m_datasets; }
    // The nearest registered context from this one up; null when none.
    Ze_VarObjectCtx* GetRegisterdContext() const;
    // The serial expressions check their caches against. A context that has
    // another context's script takes a new one once that script's serial
    // changed (its Clear released the functions and globals names may have
    // resolved to).
    int GetSerial() const noexcept {
        if (m_scriptContext != nullptr && m_scriptContext->m_serial != m_scriptSerial)
            FollowScriptSerial();
        return m_serial;
    }
    // 1 when the embedded wrapper holds a dataset.
    int HasDefaultDataset() const noexcept { return m_defaultDataset.GetDataset() != nullptr ? 1 : 0; }

    // ---- row state
    void SetRowPosition(int row, int curRow, int ignored, int rowIdx);
    void SetCurRow(int row, int isOriginal);
    void SetRowIdx(int index);
    int GetCurRow() const noexcept { return m_curRow; }
    int GetRowIdx() const noexcept { return m_rowIdx; }
    int IsOriginalRow() const noexcept { return m_originalRow; }

    // ---- reserved accessors (each writes the value and returns 1)
    int GetRowPosition(Ze_Variant& value);
    int GetCurRow(Ze_Variant& value);
    int GetRowIdx(Ze_Variant& value);
    int GetRowCount(Ze_Variant& value);
    int GetRowCountNF(Ze_Variant& value);
    int GetPrevRow(Ze_Variant& value);
    int GetNextRow(Ze_Variant& value);
    int GetFirstRow(Ze_Variant& value);
    int GetLastRow(Ze_Variant& value);
    int GetDataId(Ze_Variant& value);
    int GetRowType(Ze_Variant& value);
    int GetRowLevel(Ze_Variant& value);

    // Index of the row named name (any case), negative when none.
    static int FindReservedFuncIdx(const _EXPR_RSVFUNC_INFO table[], int count, const char16_t* name);
    static const _EXPR_RSVFUNC_INFO _RsvFuncTable[18];

protected:
    // Derived contexts that register themselves set it.
    void SetRegistered(int on) noexcept { m_registered = on; }
    // A serial no expression has seen, for a context whose names may now
    // stand for other things (what they stood for freed): the caches
    // expressions wrote for it are dropped at their next evaluation.
    void RenewSerial() noexcept;

private:
    void FollowScriptSerial() const noexcept;

protected:
    Ze_ExprContext* m_parent = nullptr;
    Ze_Script* m_script = nullptr;
    Ze_DatasetList* m_datasets = nullptr;
    Ze_VariableList* m_variables = nullptr;
    int m_originalRow = 0;
    int m_curRow = -1;
    int m_rowIdx = -1;
    int m_registered = 0;
    Ze_ExprDataset m_defaultDataset;
    Ze_ExprDatasetList m_wrappers;
    mutable int m_serial = 0;

    // The script's own context when it is not this one, and its serial when
    // this context's serial was last taken.
    const Ze_ExprContext* m_scriptContext = nullptr;
    mutable int m_scriptSerial = 0;

    // Serials are taken at construction, also on worker threads.
    static std::atomic<int> s_serialCounter;
};

// Calls into scripts, defined beside the script classes so that the
// expression layer needs no script header.
Ze_ScriptFunc* ZeScriptGetFunc(Ze_Script* script, const Ze_WString& name);
// The script as a context (a script is one), or null.
const Ze_ExprContext* ZeScriptContext(const Ze_Script* script);
Ze_Result ZeScriptExecFunc(Ze_ScriptFunc* function, const Ze_VariantList* args, Ze_Variant& ret);
// 0 when an existing global took the value, else a non-zero code.
int ZeScriptSetGlobal(Ze_Script* script, const Ze_WString& name, const Ze_Variant& value);
// The script's global variables, or null.
Ze_VariableList* ZeScriptGlobals(Ze_Script* script);
