// The script callback of a transaction: the named function of the form's
// script runs with the service id, the code as decimal text and the
// message. A name the script lacks runs nothing and is not reported. The
// callback counts as running script of the context, as an event does.
#include "ze_context.h"
#include "ze_context_codes.h"

namespace {
constexpr const char16_t* kScriptSource = u"VelmoScript";
}  // namespace

Ze_Result Ze_Context::Call_CallBack(const Ze_WString& callback, const Ze_WString& serviceId, int code,
                                    const Ze_WString& message) {
    // A form that is closing, withdrawn or closed itself runs no more
    // script.
    if (m_state == ZE_CONTEXT_CLOSING || m_scriptStopped || m_formScript.GetFunc(callback) == nullptr)
        return {};
    Ze_VariantList args;
    args.Add(Ze_Variant(serviceId));
    args.Add(Ze_Variant(Ze_WString::FromInteger(code)));
    args.Add(Ze_Variant(message));
    Ze_Variant ret;
    const ScriptEntry entry(*this);
    Ze_Result result = m_formScript.ExecFunc(callback, &args, ret);
    if (result.GetLastCode() == -1) {
        result.AddMsg(ze_ErrEventFunction, callback);
        FireOnError(kScriptSource, result);
    }
    return result;
}
