// The context as the requester of its form: receiving the form reply of a
// request on the user-interface thread.
#include "request/text_join.h"
#include "ze_commparam.h"
#include "ze_context.h"

void Ze_Context::SetStream(Ze_CommParam* request) {
    if (request == nullptr)
        return;
    if (request->result.GetLastCode() < 0) {
        FireOnError(nullptr, request->result);
        return;
    }
    Ze_WString cacheType;
    const Ze_Result result = SetFormStream(ZeJoinText(request->scheme, u"://", request->url), request->url,
                                           request->reply, request->reply.GetLength(), &cacheType);
    if (!cacheType.IsEmpty())
        request->SetCache(cacheType);
    request->result = result;
}
