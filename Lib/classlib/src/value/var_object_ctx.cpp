// The registry of live script contexts. Contexts register and unregister on
// the user-interface thread while request threads ask whether a context is
// still alive, so every access holds the registry's lock.
#include "osl/kernel/annotated_mutex.h"
#include "ze_rawlist.h"
#include "ze_varobject.h"

namespace {

class ContextRegistry {
public:
    int Register(Ze_VarObjectCtx* ctx) {
        const osl::MutexLock lock(m_mutex);
        if (m_contexts.IndexOf(ctx) >= 0)
            return 0;
        return m_contexts.Add(ctx) >= 0 ? 1 : 0;
    }
    int Unregister(Ze_VarObjectCtx* ctx) {
        const osl::MutexLock lock(m_mutex);
        const int at = m_contexts.IndexOf(ctx);
        if (at < 0)
            return 0;
        return m_contexts.Delete(at) >= 0 ? 1 : 0;
    }
    int Contains(Ze_VarObjectCtx* ctx) {
        const osl::MutexLock lock(m_mutex);
        return m_contexts.IndexOf(ctx) >= 0 ? 1 : 0;
    }

private:
    osl::Mutex m_mutex;
    Ze_PtrList m_contexts ZE_GUARDED_BY(m_mutex);
};

ContextRegistry g_liveContexts;

}  // namespace

int Ze_VarObjectCtx::RegisterContainer(Ze_VarObjectCtx* ctx) {
    return ctx != nullptr ? g_liveContexts.Register(ctx) : 0;
}

int Ze_VarObjectCtx::UnRegisterContainer(Ze_VarObjectCtx* ctx) {
    return ctx != nullptr ? g_liveContexts.Unregister(ctx) : 0;
}

int Ze_VarObjectCtx::IsValid(Ze_VarObjectCtx* ctx) {
    return ctx != nullptr ? g_liveContexts.Contains(ctx) : 0;
}
