// The local adapter's service call: the request's service id, variables and
// datasets handed to the worker as one job, and the worker's outcome turned
// into the reply. Failures are rendered as "0x%08x:text" lines, as the
// message view lays them out.
#include "lite_db_adp_object.h"

#include "lite_db_adp.h"
#include "ze_codepage.h"
#include "ze_context.h"
#include "ze_datasetlist.h"
#include "ze_msgview.h"
#include "ze_serviceid.h"
#include "ze_util.h"
#include "ze_variable.h"

namespace {

// One line per message: the code in hex, a colon and the text.
Ze_WString Render(const Ze_Message* message) {
    Ze_WString text;
    Ze_MsgView().GetMsgStr(ZeGetLocaleCP(), text, message, ZE_MSG_CODE_HEX, u':', ZE_MSG_UNQUOTED, u'"');
    return text;
}

// A request without an output variable list gets no reply variables, and the value is dropped
// silently.
void AddVariable(ComAdaptorArg& arg, const char16_t* id, const Ze_Variant& value) {
    if (arg.outVariables != nullptr)
        arg.outVariables->AddVariable(id, value);
}

Ze_Variant Number(long value) {
    Ze_Variant variant;
    variant = static_cast<int>(value);
    return variant;
}

Ze_Variant Text(const Ze_WString& value) {
    Ze_Variant variant;
    variant = value;
    return variant;
}

}  // namespace

Ze_LiteDBAdpObject::Ze_LiteDBAdpObject(Ze_LiteDBAdp* adapter, Ze_LiteDBWorker* worker) noexcept
    : m_adapter(adapter), m_worker(worker) {}

Ze_LiteDBAdpObject::~Ze_LiteDBAdpObject() = default;

void Ze_LiteDBAdpObject::Init(Ze_LiteDBAdp* adapter, Ze_LiteDBWorker* worker) noexcept {
    m_adapter = adapter;
    m_worker = worker;
}

Ze_Result Ze_LiteDBAdpObject::CommunicationData(ComAdaptorArg& arg) {
    // Without an adapter, worker or context, the call answers 0 and leaves the reply untouched.
    if (m_adapter == nullptr || m_worker == nullptr)
        return {};
    Ze_Context* context = m_adapter->GetContext();
    if (context == nullptr)
        return {};
    // Both branches end in CallBackFromMainWnd, the first through the context with the address of
    // arg, so arg has to stay alive until that call returns. Either result is dropped, because the
    // outcome travels in the reply variables.
    if (m_worker->GetDBSyncCall() != 0)
        (void)context->CallMainWndCallBack(this, &arg);
    else
        (void)CallBackFromMainWnd(&arg);
    return {};
}

Ze_Result Ze_LiteDBAdpObject::CallBackFromMainWnd(void* argument) {
    if (argument == nullptr || m_adapter == nullptr || m_worker == nullptr)
        return {};
    // The cast is unchecked: argument must point to a ComAdaptorArg.
    return RunService(*static_cast<ComAdaptorArg*>(argument));
}

Ze_Result Ze_LiteDBAdpObject::RunService(ComAdaptorArg& arg) {
    const Ze_ServiceId id = ZeSplitServiceId(arg.url);
    // Held until return, because the reply functions read result codes, messages and datasets from
    // the shared worker after Run; another job starting earlier would replace them.
    Ze_ThreadMutexLock lock(m_adapter->JobLock());

    const Ze_Result started = m_worker->InitJob(nullptr, nullptr);
    // Failure can show in the returned code or in the worker's own result code, so both are
    // tested. EndJob is called on this path as well.
    if (int(started) < 0 || m_worker->GetResultCode() < 0) {
        // The input datasets stay in the request's list.
        ReplyFailure(arg, started, false);
        (void)m_worker->EndJob();
        return started;
    }
    m_worker->SetServicePath(id.group);
    m_worker->SetServiceName(id.name);
    if (arg.inVariables != nullptr)
        m_worker->GetSafeVarList()->Append(arg.inVariables);
    if (arg.datasets != nullptr)
        for (int i = 0; i < arg.datasets->Count(); ++i)
            if (const Ze_Dataset* input = arg.datasets->GetItem(i))
                m_worker->AddDataset(input->GetId(), input);

    Ze_Result ran = m_worker->Run(nullptr, nullptr);
    // Only negative codes count as failure; a positive worker code goes out as ErrorCode through
    // ReplySuccess.
    if (int(ran) < 0 || m_worker->GetResultCode() < 0)
        ReplyFailure(arg, ran, true);
    else
        ReplySuccess(arg);
    // The same list carries the request in and the reply out, so the inputs are removed before
    // outputs are added. This happens after a failed run too.
    if (arg.datasets != nullptr)
        arg.datasets->Clear();
    // Outputs are sent only when Run returned exactly 0. They are looked up in the worker, so this
    // comes before EndJob.
    if (int(ran) == 0)
        ReplyDatasets(arg);
    (void)m_worker->EndJob();
    // Run's code is replaced by 0, since the reply variables already describe it; a failed InitJob
    // above returns its own code.
    ran = 0;
    return ran;
}

void Ze_LiteDBAdpObject::ReplySuccess(ComAdaptorArg& arg) {
    AddVariable(arg, u"ErrorCode", Number(m_worker->GetResultCode()));
    const Ze_WString& message = m_worker->GetResultMsg();
    // An empty worker message is sent as "SUCCESS", so ErrorMsg is not blank here.
    AddVariable(arg, u"ErrorMsg", Text(message.IsEmpty() ? Ze_WString(u"SUCCESS") : message));
}

void Ze_LiteDBAdpObject::ReplyFailure(ComAdaptorArg& arg, const Ze_Result& result, bool withDatabase) {
    if (m_worker->GetTrace() != 0) {
        Ze_WString lines;
        Ze_MsgView().GetMsgStr(ZeGetLocaleCP(), lines, &result, ZE_MSG_CODE_HEX, u':', ZE_MSG_UNQUOTED, u'"');
        m_adapter->Trace(lines);
    }
    // The worker's own code and message come first, then the first error message in the result,
    // rendered as a line with its code in hex. With neither, the reply carries 0 and an empty
    // text.
    if (m_worker->GetResultCode() != 0) {
        AddVariable(arg, u"ErrorCode", Number(m_worker->GetResultCode()));
        AddVariable(arg, u"ErrorMsg", Text(m_worker->GetResultMsg()));
    } else if (const Ze_Message* first = result.GetFirstErrorMsg()) {
        AddVariable(arg, u"ErrorCode", Number(first->code));
        AddVariable(arg, u"ErrorMsg", Text(Render(first)));
    } else {
        AddVariable(arg, u"ErrorCode", Number(0));
        AddVariable(arg, u"ErrorMsg", Text(Ze_WString()));
    }
    // These two are added only for a negative database code, and not when InitJob failed, as that
    // call passes false.
    if (withDatabase && m_worker->GetDBErrorCode() < 0) {
        AddVariable(arg, u"DBErrorCode", Number(m_worker->GetDBErrorCode()));
        AddVariable(arg, u"DBErrorMsg", Text(m_worker->GetDBErrorMsg()));
    }
}

void Ze_LiteDBAdpObject::ReplyDatasets(ComAdaptorArg& arg) {
    if (arg.datasets == nullptr)
        return;
    const Ze_WStrList* names = m_worker->GetOutDSList();
    const Ze_WString* service = m_worker->GetServiceName();
    for (int i = 0; i < names->Count(); ++i) {
        const Ze_WString& name = names->GetItemNN(i);
        const Ze_Dataset* output = m_worker->GetDataset(static_cast<const char16_t*>(name));
        // A listed name for which the worker holds no dataset is skipped, and the remaining ones
        // are still sent.
        if (output == nullptr)
            continue;
        ZeDebugMsg(u"Service Call (%s) : SendTo Protocal Adaptor --- %s : rowcount = %d \n", *service, output->GetId(),
                   output->GetRowCount());
        arg.datasets->AddDataset(output->GetId(), output);
    }
}

Ze_Result Ze_LiteDBAdpObject::CommunicationNextData(ComAdaptorArg&) {
    return Ze_Result(-1);
}

Ze_Result Ze_LiteDBAdpObject::CommunicationStream(ComAdaptorArg&) {
    return {};
}

void Ze_LiteDBAdpObject::Stop() {}
