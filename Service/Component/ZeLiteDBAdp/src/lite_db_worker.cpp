// Ze_LiteDBWorker: definitions fetched through the adapter's application,
// traces handed to the adapter.
#include "lite_db_worker.h"

#include "lite_db_adp.h"

// Ties the embedded database worker to the adapter given through SetAdaptor: script requests and
// trace lines go out through that pointer, which the worker does not own.
Ze_LiteDBWorker::~Ze_LiteDBWorker() = default;

Ze_Result Ze_LiteDBWorker::InitChain(Ze_EnvProvider* env, Ze_Provider* parent) {
    return Ze_Provider::InitChain(env, parent);
}

long Ze_LiteDBWorker::RequestScript(const Ze_WString& group, const Ze_WString& name, Ze_Buffer& body) {
    if (m_adapter == nullptr)
        return -1;
    // Group "app" with name "load" gives "app::load"; the cache write below uses the same key.
    const Ze_WString key = group.IsEmpty() ? name : group + u"::" + name;
    Ze_WString etag;
    Ze_WString lastModified;
    int sessionState = 0;
    const Ze_Result fetched = m_adapter->GetSyncScript(key, body, etag, sessionState, lastModified);
    const int code = fetched.GetLastCode();
    // Any nonzero code returns before the cache write, so a failed fetch leaves no entry behind.
    if (code != 0)
        return code;
    (void)m_adapter->WriteCache(key, body, ZE_CACHE_DEFAULT, 0, 0, etag, sessionState, lastModified, 1);
    return 0;
}

long Ze_LiteDBWorker::Trace(const Ze_WString& text) {
    if (GetTrace() != 0 && m_adapter != nullptr)
        m_adapter->Trace(text);
    return 0;
}
