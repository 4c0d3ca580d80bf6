// Ze_ExprContext: what names stand for, and reading and writing them.
#include "context_datasets.h"
#include "context_names.h"
#include "ze_exprcontext.h"
#include "ze_text.h"

namespace {

bool IsCurData(const Ze_WString& name) {
    // Letter case folds within ASCII only: any other first letter differs.
    const char16_t* text = name;
    // The null test has to come before text[0] is read; the first-letter test spares most names
    // the full comparison.
    return text != nullptr && (text[0] == u'c' || text[0] == u'C') && ze_stricmpW(text, u"curdata") == 0;
}

}  // namespace

// The first match decides, so the order is the precedence: curdata, reserved words and columns of
// the own dataset, then listed datasets, then variables, and only then the parent. A column thus
// hides a variable of the same name, and a reserved word hides a column. The return value says
// which kind info was filled with.
int Ze_ExprContext::GetVarType(const Ze_WString& name, Ze_ExprObjInfo& info) {
    if (HasDefaultDataset()) {
        if (IsCurData(name)) {
            info.SetDataset(&m_defaultDataset);
            return ZE_OBJ_DATASET;
        }
        if (int row = ze_context_names::MayBeReservedWord(name) ? FindReservedFuncIdx(_RsvFuncTable, 18, name) : -1;
            row >= 0) {
            // The accessor goes with this context, because the row state it reads belongs to the
            // context where the word was found.
            info.SetRsvVar(this, name, _RsvFuncTable[row].accessor);
            return ZE_OBJ_RESERVED;
        }
        const Ze_Dataset& dataset = *m_defaultDataset.GetDataset();
        if (const int col = ze_context_names::NormalColumnIndex(dataset, name); col >= 0) {
            info.SetFoundColumn(&m_defaultDataset, name, -1, col);
            return ZE_OBJ_COLUMN;
        }
        if (const int col = ze_context_names::OtherColumnIndex(dataset, name); col >= 0) {
            info.SetColumn(&m_defaultDataset, name, -1, col);
            return ZE_OBJ_COLUMN;
        }
    }
    // The list is checked first because GetDataset cannot report a miss; it falls back to a
    // default wrapper.
    if (ZeFindListDataset(m_datasets, name) != nullptr) {
        info.SetDataset(GetDataset(name));
        return ZE_OBJ_DATASET;
    }
    if (m_variables != nullptr) {
        if (int i = ze_context_names::VariableIndex(*m_variables, name); i >= 0) {
            info.SetVarType(this, name, m_variables->GetSafeItem(i));
            return ZE_OBJ_VARIABLE;
        }
    }
    if (m_parent != nullptr)
        return m_parent->GetVarType(name, info);
    return ZE_OBJ_NOTFOUND;
}

// A script function of this context comes first, then whatever the parents answer, and the own
// dataset's methods last. A parent's answer, even a dataset method, therefore wins over a method
// here. For ZE_OBJ_API this context leaves info unfilled.
int Ze_ExprContext::GetMethodType(const Ze_WString& name, Ze_ExprObjInfo& info) {
    if (m_script != nullptr) {
        if (Ze_ScriptFunc* function = ZeScriptGetFunc(m_script, name); function != nullptr) {
            info.SetScriptFunc(this, name, function);
            return ZE_OBJ_SCRIPTFUNC;
        }
    }
    if (m_parent != nullptr) {
        if (int answer = m_parent->GetMethodType(name, info); answer != ZE_OBJ_NOTFOUND)
            return answer;
    }
    if (HasDefaultDataset() && Ze_ExprDataset::GetDSetMethodFunc(name) != nullptr)
        return ZE_OBJ_API;
    return ZE_OBJ_NOTFOUND;
}

Ze_Result Ze_ExprContext::GetContextPath(Ze_WString& path) {
    if (m_parent != nullptr)
        return m_parent->GetContextPath(path);
    return Ze_Result();
}

// Gives the nearest context's wrapper that holds a dataset. If none does, the outermost context's
// empty wrapper comes back, so callers should check for a dataset in it and not for null.
Ze_ExprDataset* Ze_ExprContext::GetDefaultDataset() {
    if (HasDefaultDataset())
        return &m_defaultDataset;
    if (m_parent != nullptr) {
        if (Ze_ExprDataset* ds = m_parent->GetDefaultDataset(); ds != nullptr)
            return ds;
    }
    return &m_defaultDataset;
}

// An id found in no list of the chain yields the outermost context's default wrapper, not null.
Ze_ExprDataset* Ze_ExprContext::GetDataset(const Ze_WString& id) {
    if (IsCurData(id))
        return GetDefaultDataset();
    if (Ze_Dataset* dataset = ZeFindListDataset(m_datasets, id); dataset != nullptr) {
        // One wrapper is kept for each dataset, so repeated lookups share its state instead of
        // starting with a new one.
        int i = m_wrappers.FindComp(dataset);
        if (i < 0) {
            // The local wrapper ends with this block, so the pointer returned is taken from the
            // list by index.
            Ze_ExprDataset wrapper(dataset, this);
            i = m_wrappers.Add(wrapper);
        }
        if (Ze_ExprDataset* stored = m_wrappers.GetSafeItem(i); stored != nullptr)
            return stored;
    }
    if (m_parent != nullptr) {
        if (Ze_ExprDataset* ds = m_parent->GetDataset(id); ds != nullptr)
            return ds;
    }
    return &m_defaultDataset;
}

// Own variables hide those of the parents. Any failure from the parent is turned into
// ZE_OBJ_NOTFOUND; only an empty name gives -1.
Ze_Result Ze_ExprContext::GetVarValue(const Ze_WString& name, Ze_Variant& value) {
    if (name.IsEmpty())
        return Ze_Result(-1);
    if (m_variables != nullptr) {
        if (const Ze_Variable* variable = m_variables->GetItem(name); variable != nullptr) {
            value.Set(variable->Var());
            return Ze_Result();
        }
    }
    if (m_parent != nullptr && m_parent->GetVarValue(name, value).GetLastCode() == 0)
        return Ze_Result();
    return Ze_Result(ZE_OBJ_NOTFOUND);
}

// Looks for an existing place to write: own variables, then the script's globals, then the
// parents. Only when all of them fail may a variable be created.
Ze_Result Ze_ExprContext::SetVarValue(const Ze_WString& name, const Ze_Variant& value, int create) {
    if (name.IsEmpty())
        return Ze_Result(-1);
    if (m_variables != nullptr) {
        if (int i = m_variables->FindId(name); i >= 0) {
            m_variables->SetVariant(i, value);
            return Ze_Result();
        }
    }
    if (m_script != nullptr && ZeScriptSetGlobal(m_script, name, value) == 0)
        return Ze_Result();
    // Passing 0 for create keeps parents from adding the name. An unknown x set with create 1 thus
    // ends up in the list of the context first called, not in the outermost one.
    if (m_parent != nullptr && m_parent->SetVarValue(name, value, 0).GetLastCode() == 0)
        return Ze_Result();
    if (create && m_variables != nullptr) {
        m_variables->AddVariable(name, value);
        return Ze_Result();
    }
    return Ze_Result(ZE_OBJ_NOTFOUND);
}

// Lists are added nearest first, in the order SetVarValue tries them: own variables, script
// globals, then the parent's lists.
void Ze_ExprContext::AddVariableListChain(Ze_VariableListChain& chain) {
    if (m_variables != nullptr)
        chain.Add(m_variables);
    if (m_script != nullptr) {
        if (Ze_VariableList* globals = ZeScriptGlobals(m_script); globals != nullptr)
            chain.Add(globals);
    }
    if (m_parent != nullptr)
        m_parent->AddVariableListChain(chain);
}

Ze_Result Ze_ExprContext::GetExtFuncValue(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret,
                                          Ze_ExprContext* caller) {
    // The nearest context with a dataset runs the method and passes itself as the context; caller
    // is only handed up the chain.
    if (HasDefaultDataset() && Ze_ExprDataset::GetDSetMethodFunc(name) != nullptr)
        return m_defaultDataset.CallMethod(this, name, args, ret);
    if (m_parent != nullptr)
        return m_parent->GetExtFuncValue(name, args, ret, caller);
    return Ze_Result(-1);
}

Ze_Result Ze_ExprContext::GetScriptFuncValue(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_script != nullptr) {
        if (Ze_ScriptFunc* function = ZeScriptGetFunc(m_script, name); function != nullptr)
            return ZeScriptExecFunc(function, args, ret);
    }
    if (m_parent != nullptr)
        return m_parent->GetScriptFuncValue(name, args, ret);
    return Ze_Result(-1);
}

// Nothing is looked up at this level; the request climbs the chain and ends as null at a context
// without a parent.
Ze_ExprContext* Ze_ExprContext::GetChildContext(const Ze_WString& id) {
    return m_parent != nullptr ? m_parent->GetChildContext(id) : nullptr;
}

Ze_VarObjectBase* Ze_ExprContext::GetComponent(const Ze_WString& id) {
    return m_parent != nullptr ? m_parent->GetComponent(id) : nullptr;
}

// The error is only passed upward; a context without a parent drops it here.
void Ze_ExprContext::OnRunTimeError(const Ze_Result& result) {
    if (m_parent != nullptr)
        m_parent->OnRunTimeError(result);
}

void Ze_ExprContext::OnVarChanged(const Ze_WString& /*name*/, const Ze_Variant& /*oldValue*/,
                                  const Ze_Variant& /*newValue*/) {}
