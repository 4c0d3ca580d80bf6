// The per-thread count of nested evaluations and the unwinding after one
// went too deep.
#include "eval_nesting.h"
#include "script_engine.h"

namespace {

struct ThreadNesting {
    int evaluations = 0;  // counted entries under way
    int open = 0;         // every entry under way, script calls included
    bool unwinding = false;
};

thread_local ThreadNesting t_nesting;

}  // namespace

Ze_EvalNesting::Ze_EvalNesting(Kind kind) noexcept : m_kind(kind) {
    ++t_nesting.open;
    if (m_kind == Kind::Evaluation)
        ++t_nesting.evaluations;
}

Ze_EvalNesting::~Ze_EvalNesting() {
    if (m_kind == Kind::Evaluation)
        --t_nesting.evaluations;
    if (--t_nesting.open == 0)
        t_nesting.unwinding = false;
}

Ze_Result Ze_EvalNesting::Admit(Ze_ExprContext* ctx, const Ze_WString& what) const {
    if (t_nesting.unwinding)
        return Ze_Result(ZE_MSG_SCRIPT_FAILED);
    if (m_kind != Kind::Evaluation || t_nesting.evaluations <= kMaxDepth)
        return Ze_Result();
    t_nesting.unwinding = true;
    if (ctx != nullptr) {
        Ze_Result failure;
        failure.AddMsg(ZE_MSG_SCRIPT_FAILED, Ze_WString(u"nested too deeply: ") + what);
        ctx->OnRunTimeError(failure);
    }
    return Ze_Result(ZE_MSG_SCRIPT_FAILED);
}

bool Ze_EvalNesting::Unwinding() noexcept {
    return t_nesting.unwinding;
}

static_assert(Ze_EvalNesting::kMaxDepth == Ze_Script::kMaxCallDepth, "a script call is one evaluation deep");
