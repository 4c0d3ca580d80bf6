// One job of the database worker: InitJob connects, Run fetches and runs the
// service inside one database transaction, EndJob drops what the job held.
// A failure anywhere rolls the whole transaction back and the service's
// EndService always runs once the service has been prepared.
#include "ze_adapterdb.h"
#include "ze_qrexcodes.h"
#include "ze_qrexservice.h"
#include "ze_qrexworker.h"
#include "ze_serviceid.h"

namespace {

// Takes one service request from connection to final commit or rollback. InitJob must come first,
// since it stores the service name and clears the result state that Run builds on. Run creates the
// script service, loads its definition, prepares it and hands over to RunInTransaction, which
// decides the outcome from two sources: the Ze_Result of the service and the m_resultCode a script
// may have set. A nested worker takes the same path but leaves begin, commit and rollback to the
// top worker and passes failures up through NoteNestedFailure.
constexpr char16_t kScriptSvc[] = u"ScriptSvc";

}  // namespace

Ze_Result Ze_QrexWorker::InitJob(const Ze_WString& first, const Ze_WString& name) {
    return InitJob(static_cast<const char16_t*>(first), static_cast<const char16_t*>(name));
}

// The first argument is ignored; the name is kept in m_serviceName for the later steps. A failure
// is both returned and recorded, with the specific cause added before the general message.
Ze_Result Ze_QrexWorker::InitJob(const char16_t*, const char16_t* name) {
    m_resultCode = 0;
    m_resultMsg.Empty();
    // Nothing of an earlier job may reach this job's reply.
    m_dbErrorCode = 0;
    m_dbErrorMsg.Empty();
    m_outDatasets.Clear();
    m_outVariables.Clear();
    // RunInTransaction rolls a top job back whenever this flag is set, so a leftover from an
    // earlier job would undo a good one.
    m_nestedFailed = false;
    m_nestedCode = 0;
    m_nestedMsg.Empty();
    m_serviceName = name;

    Ze_Result result;
    if (GetAdaptor() == nullptr) {
        result.AddMsg(ze_QrexDriverNotLoaded).AddMsg(ze_QrexInitJobFailed, m_serviceName);
        RecordResult(result);
        return result;
    }
    if (IsDBConnected() == 0) {
        Ze_Result connected = ConnectDB();
        // A positive code also counts as a failure here, unlike the transaction steps below, which
        // test for less than zero.
        if (int(connected) != 0) {
            result = connected;
            result.AddMsg(ze_QrexInitJobFailed, m_serviceName);
            RecordResult(result);
            return result;
        }
    }
    // The state is asked again instead of relying on the code of ConnectDB: a zero code without a
    // live connection still ends the job here.
    if (IsDBConnected() == 0) {
        result.AddMsg(ze_QrexConnectFailed).AddMsg(ze_QrexInitJobFailed, m_serviceName);
        RecordResult(result);
        return result;
    }
    return result;
}

// The flag gates the lookup, so the answer is null after EndJob or a failed creation, whatever the
// list holds. The cast relies on entries of type kScriptSvc being Ze_QrexService objects.
Ze_QrexService* Ze_QrexWorker::GetScriptService() {
    if (!m_hasScriptService)
        return nullptr;
    const long index = m_services.FindService(kScriptSvc, m_serviceName);
    Ze_SvcWrapper* wrapper = index >= 0 ? m_services.GetSafeItem(index) : nullptr;
    return wrapper != nullptr ? static_cast<Ze_QrexService*>(wrapper->GetService()) : nullptr;
}

// Returns zero on success. On a fetch failure the messages go into result and the record, while
// the return value carries just the fetch code; on a parse failure result itself is returned.
Ze_Result Ze_QrexWorker::LoadDefinition(Ze_QrexService& service, Ze_Result& result) {
    const Ze_WString& group = GetServicePath();
    Ze_Buffer definition;
    // Names come from outside: one that could leave its group is refused
    // before anything is fetched.
    long answer = -1;
    if (ZeIsSafeServicePath(group) && ZeIsSafeServicePath(m_serviceName))
        answer = RequestScript(group, ZeServiceFileName(m_serviceName), definition);
    // Since answer starts at -1, a refused name takes the same path as a failed fetch and gives
    // the code -1.
    if (answer != 0) {
        result.AddMsg(ze_QrexFetchFailed, m_serviceName).AddMsg(ze_QrexInitJobFailed, m_serviceName);
        RecordResult(result);
        return Ze_Result(static_cast<int>(answer));
    }
    if (int(service.LoadServiceDefinition(group, m_serviceName, definition)) != 0) {
        result.AddMsg(ze_QrexParseFailed, m_serviceName).AddMsg(ze_QrexInitJobFailed, m_serviceName);
        RecordResult(result);
        return result;
    }
    return Ze_Result();
}

// Both arguments are ignored; the service to run is the one InitJob stored.
Ze_Result Ze_QrexWorker::Run(const char16_t*, const char16_t*) {
    Ze_Result result;
    Ze_SvcWrapper* wrapper = nullptr;
    Ze_Result made = CreateFrameService(nullptr, nullptr, kScriptSvc, kScriptSvc, 0, m_serviceName, wrapper, 0);
    m_hasScriptService = int(made) == 0 && wrapper != nullptr;
    Ze_QrexService* service = GetScriptService();
    if (service == nullptr) {
        result = made;
        result.AddMsg(ze_QrexScriptSvcFailed, kScriptSvc, kScriptSvc).AddMsg(ze_QrexInitJobFailed, m_serviceName);
        RecordResult(result);
        return result;
    }
    // A system service needs no definition, so nothing is fetched for it. An empty name matches
    // neither branch and goes on to PrepareService with no definition loaded.
    if (ZeIsSystemServiceName(m_serviceName)) {
        service->SetSystemService(m_serviceName);
    } else if (!m_serviceName.IsEmpty()) {
        Ze_Result loaded = LoadDefinition(*service, result);
        if (int(loaded) != 0)
            return loaded;
    }
    // A failure here returns before a transaction has been opened, so there is nothing to roll
    // back.
    if (int(service->PrepareService()) < 0) {
        result.AddMsg(ze_QrexRunJobFailed, m_serviceName);
        RecordResult(result);
        return result;
    }
    return RunInTransaction(*service, result);
}

// Runs the prepared service and settles the transaction. The order on failure is to record, report
// upward, roll back, then end the service; the code of EndService is dropped there so that the
// original failure is what the caller gets.
Ze_Result Ze_QrexWorker::RunInTransaction(Ze_QrexService& service, Ze_Result& result) {
    Ze_AdapterDB* adaptor = GetAdaptor();
    const bool top = !IsNested();
    auto rollback = [&] {
        if (top && adaptor != nullptr)
            (void)adaptor->Rollback();
    };
    // Reads m_resultCode at the moment of the call, so the result must be recorded first. The code
    // passed up is always negative: -20 stays -20, while 0 or 5 becomes -1.
    auto reportToTop = [&] {
        if (!top)
            NoteNestedFailure(m_resultCode < 0 ? m_resultCode : -1, m_resultMsg);
    };

    if (top && adaptor != nullptr) {
        Ze_Result begun = adaptor->BeginTran();
        if (int(begun) < 0) {
            result = begun;
            result.AddMsg(ze_QrexRunJobFailed, m_serviceName);
            RecordResult(result);
            (void)service.EndService();
            return result;
        }
    }

    Ze_Result ran = service.RunService();
    result = ran;
    if (int(ran) < 0) {
        result.AddMsg(ze_QrexRunJobFailed, m_serviceName);
        // A code or message already set, for instance by the script, is kept; the general failure
        // is recorded only when both are still blank.
        if (m_resultCode == 0 && m_resultMsg.IsEmpty())
            RecordResult(result);
        reportToTop();
        rollback();
        (void)service.EndService();
        return result;
    }
    // The service ran without error, but the script asked for failure by setting a negative code.
    // The work is undone, though the returned result keeps the code of RunService.
    if (m_resultCode < 0) {
        if (m_resultMsg.IsEmpty()) {
            // The code is saved and put back, so the script's own value stands whatever
            // SetResultMessage does to it.
            const long code = m_resultCode;
            if (const Ze_Message* first = result.GetFirstErrorMsg())
                SetResultMessage(first);
            m_resultCode = code;
        }
        reportToTop();
        rollback();
        (void)service.EndService();
        return result;
    }
    if (top && m_nestedFailed) {
        // A nested service failed inside this job: nothing of the job stays,
        // even when the script cleared ResultCode afterwards.
        SetResultCode(m_nestedCode, m_nestedMsg);
        rollback();
        (void)service.EndService();
        return result;
    }
    if (top && adaptor != nullptr) {
        Ze_Result committed = adaptor->Commit();
        // A failed commit replaces the service's good result and is followed by a rollback, so the
        // transaction is not left open for the next job.
        if (int(committed) < 0) {
            result = committed;
            result.AddMsg(ze_QrexRunJobFailed, m_serviceName);
            RecordResult(result);
            rollback();
            (void)service.EndService();
            return result;
        }
    }
    Ze_Result ended = service.EndService();
    // Takes over just the code of EndService. For a top worker with an adaptor the commit is
    // already done, so a negative code here no longer undoes data.
    result = int(ended);
    return result;
}

// The flag is cleared before the base class ends the job, so GetScriptService gives null from then
// on.
Ze_Result Ze_QrexWorker::EndJob() {
    m_hasScriptService = false;
    return Ze_Worker::EndJob();
}

// Searches the service list directly, so it does not depend on m_hasScriptService, but an entry
// for the current m_serviceName must exist. The name argument goes to the loader and does not
// change m_serviceName.
Ze_Result Ze_QrexWorker::SetScript(const Ze_WString& group, const Ze_WString& name, const Ze_Buffer& definition) {
    Ze_Result result;
    const long index = m_services.FindService(kScriptSvc, m_serviceName);
    Ze_SvcWrapper* wrapper = index >= 0 ? m_services.GetSafeItem(index) : nullptr;
    auto* service = wrapper != nullptr ? static_cast<Ze_QrexService*>(wrapper->GetService()) : nullptr;
    if (service == nullptr)
        return result.AddMsg(ze_QrexScriptSvcFailed, kScriptSvc, m_serviceName);
    result = service->LoadServiceDefinition(group, name, definition);
    if (int(result) != 0)
        result.AddMsg(ze_QrexScriptSvcFailed, kScriptSvc, m_serviceName);
    return result;
}
