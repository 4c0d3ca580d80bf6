// Helpers shared by the expression tests: evaluating a text, reading
// results as UTF-16 standard strings, and a small contact dataset.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "expr/expr_runner.h"
#include "script_host.h"
#include "ze_colinfo.h"
#include "ze_dataset.h"
#include "ze_expr.h"
#include "ze_exprcontext.h"
#include "ze_exprobjinfo.h"

using ze_script_host::ToU16;

// A context that records the run-time errors it is told about and offers
// one external function, hit(), that counts its calls and returns its first
// argument.
class RecordingContext : public ze_script_host::FunctionContext {
public:
    template <class... ContextArgs>
    explicit RecordingContext(ContextArgs&&... contextArgs)
        : FunctionContext(u"hit", std::forward<ContextArgs>(contextArgs)...) {}

    Ze_Result CallFunction(const Ze_VariantList* args, Ze_Variant& ret) override {
        ++hits;
        if (args != nullptr)
            ret.Set(args->GetItemNN(0));
        return Ze_Result();
    }
    void OnRunTimeError(const Ze_Result& result) override { errors.push_back(result.GetLastCode()); }

    int hits = 0;
    std::vector<int> errors;
};

// A context whose variable lookups are counted, so cache use shows.
class CountingContext : public Ze_ExprContext {
public:
    using Ze_ExprContext::Ze_ExprContext;
    int GetVarType(const Ze_WString& name, Ze_ExprObjInfo& info) override {
        ++lookups;
        return Ze_ExprContext::GetVarType(name, info);
    }
    int lookups = 0;
};

struct Evaluated {
    int code = 0;
    Ze_Variant value;
    std::u16string Text() const { return ToU16(value.ToString()); }
    std::u16string Type() const { return value.GetTypeString(); }
};

inline Evaluated Eval(const char16_t* text, Ze_ExprContext* ctx) {
    Evaluated e;
    Ze_Expr expr(text);
    e.code = Ze_ExprRunner::Exec(expr, ctx, e.value).GetLastCode();
    return e;
}

// Columns name (STRING), price (DECIMAL) and qty (INT); rows as given.
// Evaluates through the general pass alone, the entry read into out as
// ExecExpr reads it (out empty on failure); what the plain run must match.
inline Ze_Result RunGeneralPass(Ze_Expr& expr, Ze_ExprContext& ctx, Ze_Variant& out) {
    Ze_ExprStackObj entry;
    Ze_Result r = Ze_ExprRunner::ExecObj(expr, &ctx, entry);
    if (r.GetLastCode() == 0) {
        if (entry.GetKind() == ZE_OBJ_VALUE)
            out.Set(entry.GetValue());
        else if (entry.GetKind() != ZE_OBJ_EMPTY)
            r = entry.GetObjValue(out);
    }
    if (r.GetLastCode() != 0)
        out.Clear();
    return r;
}

inline void FillDataset(Ze_Dataset& ds, const std::vector<std::u16string>& names) {
    ds.SetId(u"items", -1);
    ds.AddColumn(u"name", ZE_COL_STRING, 20, ZE_SUMM_NONE);
    ds.AddColumn(u"price", ZE_COL_DECIMAL, 8, ZE_SUMM_NONE);
    ds.AddColumn(u"qty", ZE_COL_INT, 4, ZE_SUMM_NONE);
    for (std::size_t k = 0; k < names.size(); ++k) {
        const int row = ds.AppendRow(0);
        const Ze_Variant name(names[k].c_str(), static_cast<int>(names[k].size()));
        const Ze_Variant price(10.0 * static_cast<double>(k + 1));
        const Ze_Variant qty(static_cast<int>(k + 1));
        ds.SetColumn(row, 0, &name);
        ds.SetColumn(row, 1, &price);
        ds.SetColumn(row, 2, &qty);
    }
}
