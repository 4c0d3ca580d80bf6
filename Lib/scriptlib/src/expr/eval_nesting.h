// Evaluations under way on one thread, one inside the other. The evaluator
// is entered again by eval, by the calls of script functions and by the
// callbacks of contexts, each time deeper on the same native stack; one
// count over all of them keeps that stack from running out, whatever mix
// nests. It is kept per thread because the stack it guards is.
//
// An evaluation beyond the limit fails with the call-depth error, reported
// once to its context. From then on the thread unwinds: every evaluation
// fails at once (code only, nothing more is reported) and script bodies
// stop, until the outermost evaluation or script call has returned.
#pragma once

#include "ze_exprcontext.h"

// "Fail to excute Script.(%s)": the call-depth error.
inline constexpr int ZE_MSG_SCRIPT_FAILED = static_cast<int>(0x83B03016);

class Ze_EvalNesting {
public:
    // Evaluations that may be under way at once on one thread. The deepest
    // nesting must stay well inside the 8 MB stack of the main thread and of
    // std::thread, sanitizer builds (larger frames) included.
    static constexpr int kMaxDepth = 200;

    // An evaluation counts toward the limit; a script call does not (its
    // statements are evaluations) but keeps the unwinding going until it
    // returns.
    enum class Kind { Evaluation, ScriptCall };

    // The count of this thread.
    struct ThreadState {
        int evaluations = 0;  // counted entries under way
        int open = 0;         // every entry under way, script calls included
        bool unwinding = false;
    };

    explicit Ze_EvalNesting(Kind kind) noexcept : m_kind(kind), m_thread(ThisThread()) {
        ++m_thread.open;
        if (m_kind == Kind::Evaluation)
            ++m_thread.evaluations;
    }
    ~Ze_EvalNesting() {
        if (m_kind == Kind::Evaluation)
            --m_thread.evaluations;
        if (--m_thread.open == 0)
            m_thread.unwinding = false;
    }
    Ze_EvalNesting(const Ze_EvalNesting&) = delete;
    Ze_EvalNesting& operator=(const Ze_EvalNesting&) = delete;

    // Success, or the call-depth failure as a code without messages. The
    // evaluation that goes too deep reports the error, naming what, to ctx
    // (when not null) and starts the unwinding.
    Ze_Result Admit(Ze_ExprContext* ctx, const Ze_WString& what) const {
        if (!m_thread.unwinding && (m_kind != Kind::Evaluation || m_thread.evaluations <= kMaxDepth))
            return Ze_Result();
        return Refuse(ctx, what);
    }
    // UnwindingFlag, without looking the thread up again.
    const bool& ThreadUnwindingFlag() const noexcept { return m_thread.unwinding; }

    // Whether this thread is unwinding from an evaluation that went too deep.
    static bool Unwinding() noexcept;
    // The same, as the thread's own flag, for loops that ask at every step.
    static const bool& UnwindingFlag() noexcept;

private:
    // This thread's count: one call (a thread-local read is a call in a
    // shared library), the rest inline.
    static ThreadState& ThisThread() noexcept;
    // Admit's failure.
    Ze_Result Refuse(Ze_ExprContext* ctx, const Ze_WString& what) const;

    Kind m_kind;
    ThreadState& m_thread;
};
