// The per-thread count of nested evaluations and the unwinding after one
// went too deep.
#include "eval_nesting.h"
#include "script_engine.h"

namespace {

// Read at every evaluation: the initial-exec model makes that one load from
// the thread pointer instead of a call into the dynamic loader (the library
// is loaded with the program, and the state is a few bytes).
thread_local Ze_EvalNesting::ThreadState t_nesting __attribute__((tls_model("initial-exec")));

}  // namespace

Ze_EvalNesting::ThreadState& Ze_EvalNesting::ThisThread() noexcept {
    return t_nesting;
}

Ze_Result Ze_EvalNesting::Refuse(Ze_ExprContext* ctx, const Ze_WString& what) const {
    if (m_thread.unwinding)
        return Ze_Result(ZE_MSG_SCRIPT_FAILED);
    m_thread.unwinding = true;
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

const bool& Ze_EvalNesting::UnwindingFlag() noexcept {
    return t_nesting.unwinding;
}

static_assert(Ze_EvalNesting::kMaxDepth == Ze_Script::kMaxCallDepth, "a script call is one evaluation deep");
