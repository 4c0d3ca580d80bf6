// The run budget of a script: a count of statements and a deadline, checked
// by the statement walk so that a host can end scripts that loop forever,
// and the longest value a join may build.
#include <chrono>

#include "expr/eval_nesting.h"
#include "script_engine.h"

namespace {

long long NowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The clock is read once per this many statements.
constexpr long long kStepsPerClockRead = 256;

}  // namespace

void Ze_Script::SetRunLimit(long long maxSteps, int maxMilliseconds, int maxValueLength) {
    m_stepLimit = maxSteps > 0 ? maxSteps : 0;
    m_valueLimit = maxValueLength > 0 ? maxValueLength : 0;
    m_steps = 0;
    m_deadline = maxMilliseconds > 0 ? NowMilliseconds() + maxMilliseconds : 0;
    m_budgetSpent = false;
}

bool Ze_Script::TakeLimitedStep() {
    if (m_budgetSpent)
        return false;
    ++m_steps;
    const bool outOfSteps = m_stepLimit != 0 && m_steps > m_stepLimit;
    const bool outOfTime = m_deadline != 0 && m_steps % kStepsPerClockRead == 0 && NowMilliseconds() > m_deadline;
    if (!outOfSteps && !outOfTime)
        return true;
    m_budgetSpent = true;
    Ze_Result failure;
    failure.AddMsg(ZE_MSG_SCRIPT_FAILED, Ze_WString(outOfSteps ? u"step limit reached" : u"time limit reached"));
    OnRunTimeError(failure);
    return false;
}
