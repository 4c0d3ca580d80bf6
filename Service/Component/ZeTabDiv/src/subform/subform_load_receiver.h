// Ze_SubFormLoadReceiver: the receiver of a sub-form host's download (a
// div, a tab page). The reply is built in the host's child context, which
// reports whatever goes wrong there itself (kept until the sub-form, or
// the form it reports to, runs); the loader then leaves that report alone
// and reports only a download that failed before it reached the child.
#pragma once

#include "ze_scriptloader.h"

class Ze_Context;

class Ze_SubFormLoadReceiver : public Ze_ScriptLoaderExecutor {
public:
    void OnLoadScript(Ze_CommParam* request) final;
    bool TakesFailure(const Ze_Result& result) final;
    void OnLoadFinished() final {
        m_childReported = false;
        OnLoadOver();
    }

protected:
    // The context the sub-form is built in; null drops the reply.
    virtual Ze_Context* SubFormContext() const = 0;
    // The sub-form was built from the reply (or failed to be).
    virtual void OnSubFormBuilt() = 0;
    // The download is over, whatever its outcome, and no other replaced it.
    virtual void OnLoadOver() {}

private:
    // The last reply went to the child context, which reported its failure.
    bool m_childReported = false;
};
