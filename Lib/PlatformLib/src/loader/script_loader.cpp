// One download a form waits for: its reply is checked for the server's
// error document, handed to the executor, reported once when it failed,
// and then counts as arrived whatever its outcome.
#include "ze_cachemng.h"
#include "ze_commparam.h"
#include "ze_context.h"
#include "ze_scriptloader.h"
#include "ze_xmldom.h"

namespace {
constexpr const char16_t* kReportSource = u"ScriptLoader";
}  // namespace

void Ze_ScriptLoader::Init(Ze_Context* context, const Ze_WString& scriptId, const Ze_WString& requestName) {
    Initialize(context);
    m_waiting = context;
    m_scriptId = scriptId;
    SetRequestName(requestName);
}

void Ze_ScriptLoader::SetStream(Ze_CommParam* request) {
    if (request == nullptr)
        return;
    m_delivering = true;
    Ze_Result& result = request->result;
    const char* body = request->reply;
    // A web page's reply is the web site's, never a report of the
    // application's server (and is not read on this thread).
    if (result.GetLastCode() == 0 && body != nullptr && !request->terms.IsWebPage() &&
        Ze_XmlDOM::IsXML_A(body, request->reply.GetLength()) == 1) {
        int code = 0;
        Ze_WString message;
        if (Ze_CacheMng::GetWebListnerError(request->reply, code, message) == 1)
            result.AddMsg(ze_ErrLoaderServerReport, Ze_WString::FromInteger(code), message);
    }
    if (Ze_ScriptLoaderExecutor* executor = m_executor.Get(); result.GetLastCode() == 0 && executor != nullptr)
        executor->OnLoadScript(request);
    const bool failed = result.GetLastCode() != 0;
    // Read again: the handlers above may have ended the executor.
    Ze_ScriptLoaderExecutor* taker = m_executor.Get();
    if (failed && m_waiting != nullptr && (taker == nullptr || !taker->TakesFailure(result)))
        m_waiting->FireOnError(kReportSource, result);
    m_ready = 1;
    m_delivering = false;
    // Read again: the handlers above may have made the executor go.
    if (Ze_ScriptLoaderExecutor* finished = m_executor.Get(); finished != nullptr) {
        m_executor.Reset();
        finished->OnLoadFinished();
    }
    // Last: the context lets go of this loader here.
    if (m_waiting != nullptr)
        m_waiting->FinishLoad(*this);
}
