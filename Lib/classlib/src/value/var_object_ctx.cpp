// The identity and the registry of live script contexts. Contexts register
// and unregister on the user-interface thread while request threads ask
// whether a context is still alive, so every access holds the registry's
// lock. The registry keeps each context's identity beside its address, so
// asking after a context never reads the context itself. Registering also
// marks the context's life block, which references ask without the lock.
#include <algorithm>
#include <vector>

#include "osl/kernel/annotated_mutex.h"
#include "value/object_identity.h"
#include "ze_varobject.h"

namespace {

class ContextRegistry {
public:
    int Register(Ze_VarObjectCtx* ctx) {
        const osl::MutexLock lock(m_mutex);
        if (Find(ctx) != m_contexts.end())
            return 0;
        m_contexts.push_back({ctx, ctx->GetIdentity()});
        return 1;
    }
    int Unregister(Ze_VarObjectCtx* ctx) {
        const osl::MutexLock lock(m_mutex);
        const auto at = Find(ctx);
        if (at == m_contexts.end())
            return 0;
        m_contexts.erase(at);
        return 1;
    }
    int Contains(Ze_VarObjectCtx* ctx) {
        const osl::MutexLock lock(m_mutex);
        return Find(ctx) != m_contexts.end() ? 1 : 0;
    }
    int Contains(Ze_VarObjectCtx* ctx, std::uint64_t identity) {
        const osl::MutexLock lock(m_mutex);
        const auto at = Find(ctx);
        return at != m_contexts.end() && at->identity == identity ? 1 : 0;
    }

private:
    struct Entry {
        Ze_VarObjectCtx* ctx;
        std::uint64_t identity;
    };

    std::vector<Entry>::iterator Find(Ze_VarObjectCtx* ctx) ZE_REQUIRES(m_mutex) {
        return std::find_if(m_contexts.begin(), m_contexts.end(), [ctx](const Entry& e) { return e.ctx == ctx; });
    }

    osl::Mutex m_mutex;
    std::vector<Entry> m_contexts ZE_GUARDED_BY(m_mutex);
};

ContextRegistry g_liveContexts;

}  // namespace

Ze_VarObjectCtx::Ze_VarObjectCtx() noexcept : m_identity(ze_value::NextIdentity()) {}

Ze_VarObjectCtx::Ze_VarObjectCtx(const Ze_VarObjectCtx& /*other*/) noexcept : m_identity(ze_value::NextIdentity()) {}

Ze_VarObjectCtx& Ze_VarObjectCtx::operator=(const Ze_VarObjectCtx& /*other*/) noexcept {
    return *this;
}

int Ze_VarObjectCtx::RegisterContainer(Ze_VarObjectCtx* ctx) {
    if (ctx == nullptr)
        return 0;
    ctx->m_life.SetAlive(ctx, true);
    return g_liveContexts.Register(ctx);
}

int Ze_VarObjectCtx::UnRegisterContainer(Ze_VarObjectCtx* ctx) {
    if (ctx == nullptr)
        return 0;
    ctx->m_life.SetAlive(ctx, false);
    return g_liveContexts.Unregister(ctx);
}

int Ze_VarObjectCtx::IsValid(Ze_VarObjectCtx* ctx) {
    return ctx != nullptr ? g_liveContexts.Contains(ctx) : 0;
}

int Ze_VarObjectCtx::IsValid(Ze_VarObjectCtx* ctx, std::uint64_t identity) {
    return ctx != nullptr ? g_liveContexts.Contains(ctx, identity) : 0;
}
