// The transaction of a context: sending its input datasets and arguments
// to a service through the cache manager, and taking the reply back on the
// user-interface thread (reply variables, output datasets, accepting the
// input changes, the script's callback).
#include "ze_cachemng.h"
#include "ze_commparam.h"
#include "ze_context.h"
#include "ze_context_ref.h"
#include "ze_dataset_codes.h"
#include "ze_datasetcomp.h"
#include "ze_platformglobal.h"
#include "ze_transaction.h"

namespace {

// A form stands while it has not ended, been withdrawn or closed itself:
// only then does it start transactions or take their replies.
bool FormStands(const Ze_Context& context) {
    return context.GetState() != ZE_CONTEXT_CLOSING && !context.IsScriptStopped();
}

// Whether a reply may go on into its form: the request still stands and
// so does the form (not freed either). Filling a dataset and accepting
// changes send notices to the bound components, whose handlers run script
// that may end the form or stop the request; every step after one is
// checked again.
bool FormTakesReply(const Ze_ContextRef& form, const Ze_CommParam& request) {
    const Ze_Context* context = request.IsStopped() ? nullptr : form.Get();
    return context != nullptr && FormStands(*context);
}

}  // namespace

// A form that has ended starts nothing: neither one ended before the call
// nor one that the commit of an editor's typed text has ended.
Ze_Result Ze_Context::Transaction(const Ze_WString& serviceId, const Ze_WString& url, const Ze_WString& inDatasets,
                                  const Ze_WString& outDatasets, const Ze_WString& arguments,
                                  const Ze_WString& callback) {
    Ze_Result result;
    Ze_DatasetList sent;
    Ze_IntList saveTypes;
    const auto inputs = ZeParseTransactionInputs(inDatasets);
    if (!FormStands(*this))
        return result.AddMsg(ze_ErrTransaction, serviceId);
    // What the bound components hold typed goes out with the rows: their
    // edits are written before the rows are copied into the request. The
    // writes run their handlers, which may end the form.
    for (const Ze_TransactionInput& input : inputs)
        if (Ze_DatasetComp* component = GetDatasetComp(input.local))
            component->GetSafeDataset()->NoticeRead();
    if (!FormStands(*this))
        return result.AddMsg(ze_ErrTransaction, serviceId);
    for (const Ze_TransactionInput& input : inputs) {
        Ze_DatasetComp* component = GetDatasetComp(input.local);
        if (component == nullptr) {
            result.AddMsg(ze_ErrNoLocalDataset, input.local);
            return result.AddMsg(ze_ErrTransaction, serviceId);
        }
        (void)sent.AddDataset(input.server, component->GetSafeDataset());
        saveTypes.Add(input.saveType);
    }

    Ze_CacheMng* manager = m_application != nullptr ? m_application->GetCacheMng() : nullptr;
    if (manager == nullptr)
        return result;
    result = manager->GetDataset(this, serviceId, url, inDatasets, &sent, &saveTypes, outDatasets, arguments, callback,
                                 *m_application->GetShareVarList());
    if (result.GetLastCode() < 0)
        result.AddMsg(ze_ErrTransaction, serviceId);
    return result;
}

// The delivery counts as a frame of the form: an end its handlers ask for
// waits until the delivery has returned.
void Ze_Context::SetDSList(Ze_CommParam* request) {
    if (request == nullptr)
        return;
    const auto goesOn = [self = Ze_ContextRef(*this), request] {
        return FormTakesReply(self, *request);
    };
    const StackFrame frame(*this);
    if (!goesOn())
        return;
    for (int i = 0; i < request->outVariables.Count(); ++i)
        (void)SetVariable(request->outVariables.GetItem(i));
    const Ze_WString serviceId = request->requestId;
    const Ze_WString callback = request->callback;
    if (request->result.GetLastCode() < 0) {
        if (callback.IsEmpty()) {
            FireOnError(nullptr, request->result);
            return;
        }
        const Ze_Message* first = request->result.GetFirstErrorMsg();
        (void)Call_CallBack(callback, serviceId, request->result.GetFirstError(), GetResultMessage(first));
        return;
    }
    if (request->errorCode < 0) {
        if (callback.IsEmpty()) {
            tag_ZE_ERRORMSG report;
            report.source = serviceId;
            report.code = request->errorCode;
            report.message = request->errorMsg;
            FireOnError(&report);
            return;
        }
        (void)Call_CallBack(callback, serviceId, request->errorCode, request->errorMsg);
        return;
    }
    // The reply's datasets into the output components.
    for (const Ze_TransactionOutput& output : ZeParseTransactionOutputs(request->outSpec)) {
        if (!goesOn())
            return;
        const Ze_Dataset* reply = request->datasets.GetItem(static_cast<const char16_t*>(output.server));
        if (reply == nullptr)
            continue;
        Ze_DatasetComp* component = GetDatasetComp(output.local);
        if (component == nullptr) {
            request->result.AddMsg(ze_ErrNoReplyDataset, output.local);
            continue;
        }
        component->SetError(request->errorCode, request->errorMsg);
        (void)component->Assign(reply);
    }
    int code = request->errorCode;
    Ze_WString text = request->errorMsg;
    if (request->result.GetLastError() < 0) {
        code = request->result.GetLastCode();
        text.Empty();
        for (int i = 0; i < request->result.Count(); ++i) {
            if (i > 0)
                text += u"\n";
            text += GetResultMessage(request->result.GetMessageW(i));
        }
    }
    // Every input dataset accepts its changes, whatever its save type.
    for (const Ze_TransactionInput& input : ZeParseTransactionInputs(request->inSpec)) {
        if (!goesOn())
            return;
        if (Ze_DatasetComp* component = GetDatasetComp(input.local))
            component->GetSafeDataset()->ApplyChange();
    }
    if (!callback.IsEmpty() && goesOn())
        (void)Call_CallBack(callback, serviceId, code, text);
}
