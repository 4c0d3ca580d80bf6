// Argument conventions of the dataset script members, and the per-row
// evaluation of an expression against a dataset.
#pragma once

#include "expr/expr_runner.h"
#include "ze_expr.h"
#include "ze_exprcontext.h"
#include "ze_exprdataset.h"
#include "ze_record.h"

namespace ze_dataset_members {

// Result of a member called without a dataset or with too few arguments.
inline constexpr int kNoData = static_cast<int>(0x83b01008);

inline int ArgCount(const Ze_VariantList* args) {
    return args != nullptr ? args->Count() : 0;
}
inline const Ze_Variant& Arg(const Ze_VariantList* args, int i) {
    return args->GetItemNN(i);
}
inline int IntArg(const Ze_VariantList* args, int i, int fallback) {
    return ArgCount(args) > i ? Arg(args, i).ToInteger() : fallback;
}
// A column argument is an index when it holds a number, else an id.
inline bool IsColumnIndex(const Ze_Variant& v) {
    return v.vt == ZE_VT_INTEGER || v.vt == ZE_VT_DECIMAL;
}

// Evaluates expressions row by row: column names read the tested row, and
// the caller's variables and functions are reached through the parent chain.
class RowEvaluator {
public:
    RowEvaluator(Ze_ExprDataset& wrapper, Ze_ExprContext* caller)
        : m_context(caller, nullptr, wrapper.GetDataset(), nullptr, nullptr),
          m_wrapperRow(wrapper.GetRowPosition()),
          m_callerRow(caller != nullptr ? caller->GetCurRow() : -1) {}

    // rowIsCurrent: the tested row is also the context's current row.
    void Eval(Ze_Expr& expr, int row, Ze_Variant& out, bool rowIsCurrent = false) {
        m_context.SetRowPosition(m_wrapperRow, rowIsCurrent ? row : m_callerRow, 0, row);
        out.Clear();
        Ze_ExprRunner::Exec(expr, &m_context, out);
    }

private:
    Ze_ExprContext m_context;
    int m_wrapperRow;
    int m_callerRow;
};

// While physical rows are addressed, the dataset's filter state is off; it
// is set back on every way out.
class PhysicalRows {
public:
    PhysicalRows(Ze_Dataset* dataset, bool physical) : m_dataset(dataset) {
        m_changed = physical && m_dataset->GetFilterStat() != 0;
        if (m_changed)
            m_dataset->SetFilterStat(0);
    }
    ~PhysicalRows() {
        if (m_changed)
            m_dataset->SetFilterStat(1);
    }
    PhysicalRows(const PhysicalRows&) = delete;
    PhysicalRows& operator=(const PhysicalRows&) = delete;

private:
    Ze_Dataset* m_dataset;
    bool m_changed;
};

// The script name of a row type (ZE_ROW_*): "insert", "update", "delete",
// "logical" for a group row, else "normal".
const char16_t* RowTypeName(int type);

// True for an INTEGER other than 0 or the STRING "true" in any case.
bool IsTrue(const Ze_Variant& v);

}  // namespace ze_dataset_members
