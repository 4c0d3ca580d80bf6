// The per-thread count of nested evaluations and the unwinding after one
// went too deep.
#include "eval_nesting.h"
#include "script_engine.h"

struct Ze_EvalNesting::ThreadState {
    int evaluations = 0;  // counted entries under way
    int open = 0;         // every entry under way, script calls included
    bool unwinding = false;
};

namespace {

// Read at every evaluation: the initial-exec model makes that one load from
// the thread pointer instead of a call into the dynamic loader (the library
// is loaded with the program, and the state is a few bytes).
thread_local Ze_EvalNesting::ThreadState t_nesting __attribute__((tls_model("initial-exec")));

}  // namespace

Ze_EvalNesting::Ze_EvalNesting(Kind kind) noexcept : m_kind(kind), m_thread(t_nesting) {
    ++m_thread.open;
    if (m_kind == Kind::Evaluation)
        ++m_thread.evaluations;
}

Ze_EvalNesting::~Ze_EvalNesting() {
    if (m_kind == Kind::Evaluation)
        --m_thread.evaluations;
    if (--m_thread.open == 0)
        m_thread.unwinding = false;
}

Ze_Result Ze_EvalNesting::Admit(Ze_ExprContext* ctx, const Ze_WString& what) const {
    if (m_thread.unwinding)
        return Ze_Result(ZE_MSG_SCRIPT_FAILED);
    if (m_kind != Kind::Evaluation || m_thread.evaluations <= kMaxDepth)
        return Ze_Result();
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
