// An outside context for script tests: trace(...) appends its arguments to a
// log, and every run-time error is kept.
#pragma once

#include <string>
#include <vector>

#include "script_engine.h"
#include "script_util.h"
#include "ze_exprcontext.h"

class ScriptTestContext : public Ze_ExprContext {
public:
    // Claims trace in any letter case as a host function and leaves other names to the base.
    // GetExtFuncValue must accept the same names, or a claimed call would fall through to the
    // base.
    int GetMethodType(const Ze_WString& name, Ze_ExprObjInfo& info) override {
        if (name.CompareNoCase(u"trace") == 0)
            return ZE_OBJ_API;
        return Ze_ExprContext::GetMethodType(name, info);
    }
    Ze_Result GetExtFuncValue(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret,
                              Ze_ExprContext* caller) override {
        if (name.CompareNoCase(u"trace") != 0)
            return Ze_ExprContext::GetExtFuncValue(name, args, ret, caller);
        // A call without arguments, or with a null list, still logs an empty line, so each trace
        // call can be counted.
        for (int i = 0; args != nullptr && i < args->Count(); ++i) {
            const Ze_WString text = args->GetItemNN(i).ToString();
            if (i > 0)
                log += u" ";
            // An empty argument adds no text but keeps its separator: 'a', '', 'b' gives "a", two
            // spaces, "b".
            if (!text.IsEmpty())
                log += std::u16string(text, text.GetLength());
        }
        log += u"\n";
        return Ze_Result();
    }
    // Keeps the last code of each result; its messages are dropped.
    void OnRunTimeError(const Ze_Result& result) override { errors.push_back(result.GetLastCode()); }

    std::u16string log;
    std::vector<int> errors;
};

inline std::u16string ToU16(const Ze_WString& s) {
    return s.IsEmpty() ? std::u16string() : std::u16string(s, s.GetLength());
}
