// The registry of live script contexts. Contexts register and unregister on
// the user-interface thread while request threads ask whether a context is
// still alive, so every access holds the registry's lock.
#include "ze_rawlist.h"
#include "ze_varobject.h"

namespace {

class ContextRegistry {
public:
    int Register(Ze_VarObjectCtx* ctx) {
        const Lock lock(m_mutex);
        if (m_contexts.IndexOf(ctx) >= 0) return 0;
        return m_contexts.Add(ctx) >= 0 ? 1 : 0;
    }
    int Unregister(Ze_VarObjectCtx* ctx) {
        const Lock lock(m_mutex);
        const int at = m_contexts.IndexOf(ctx);
        if (at < 0) return 0;
        return m_contexts.Delete(at) >= 0 ? 1 : 0;
    }
    int Contains(Ze_VarObjectCtx* ctx) {
        const Lock lock(m_mutex);
        return m_contexts.IndexOf(ctx) >= 0 ? 1 : 0;
    }

private:
    class Lock {
    public:
        explicit Lock(Ze_ThreadMutex& mutex) : m_mutex(mutex) { m_mutex.Lock(); }
        ~Lock() { m_mutex.Unlock(); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        Ze_ThreadMutex& m_mutex;
    };

    Ze_ThreadMutex m_mutex;
    Ze_PtrList m_contexts;
};

ContextRegistry g_liveContexts;

}  // namespace

int Ze_VarObjectCtx::RegisterContainer(Ze_VarObjectCtx* ctx) {
    return ctx != nullptr ? g_liveContexts.Register(ctx) : 0;
}

int Ze_VarObjectCtx::UnRegisterContainer(Ze_VarObjectCtx* ctx) {
    return ctx != nullptr ? g_liveContexts.Unregister(ctx) : 0;
}

int Ze_VarObjectCtx::IsValid(Ze_VarObjectCtx* ctx) { return ctx != nullptr ? g_liveContexts.Contains(ctx) : 0; }
