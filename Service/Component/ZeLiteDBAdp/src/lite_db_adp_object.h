// Ze_LiteDBAdpObject: the local adapter's transport object, one per
// request. Its transaction is one job of the adapter's worker under the
// adapter's lock; every outcome of the service travels in the reply
// variables, so the call itself always succeeds.
#pragma once

#include "ze_protocoladp.h"

class Ze_LiteDBAdp;
class Ze_LiteDBWorker;

class Ze_LiteDBAdpObject : public Ze_ProtocolObject {
public:
    Ze_LiteDBAdpObject(Ze_LiteDBAdp* adapter, Ze_LiteDBWorker* worker) noexcept;
    ~Ze_LiteDBAdpObject() override;

    void Init(Ze_LiteDBAdp* adapter, Ze_LiteDBWorker* worker) noexcept;

    // The service call; argument is the request's ComAdaptorArg.
    Ze_Result CallBackFromMainWnd(void* argument) override;
    // The service call, on the user-interface thread when the worker's
    // DBSyncCall is set (this thread waits), else here; always code 0.
    Ze_Result CommunicationData(ComAdaptorArg& arg) override;
    // A local reply has no continuation: -1.
    Ze_Result CommunicationNextData(ComAdaptorArg& arg) override;
    // Nothing to stream: 0 and nothing filled.
    Ze_Result CommunicationStream(ComAdaptorArg& arg) override;
    void Stop() override;

private:
    Ze_Result RunService(ComAdaptorArg& arg);
    // ErrorCode and ErrorMsg of a failed job (and, with withDatabase,
    // DBErrorCode and DBErrorMsg when the database reported an error).
    void ReplyFailure(ComAdaptorArg& arg, const Ze_Result& result, bool withDatabase);
    void ReplySuccess(ComAdaptorArg& arg);
    // The job's output datasets into the reply, in the worker's order.
    void ReplyDatasets(ComAdaptorArg& arg);

    Ze_LiteDBAdp* m_adapter;
    Ze_LiteDBWorker* m_worker;
};
