// A form context remembered across a call into script or a task of the
// loop, and found again afterwards.
#pragma once

#include "ze_lifelink.h"
#include "ze_varobject.h"

class Ze_Context;

// Get answers the context while it lives (registered as a script
// container), else null: also once another context was made at its
// address. It holds the context's life block, never the context, so asking
// reads no freed memory and takes no lock; a copy holds the block again.
class Ze_ContextRef {
public:
    Ze_ContextRef() noexcept = default;
    explicit Ze_ContextRef(Ze_Context& context) noexcept;
    // Empty for null.
    static Ze_ContextRef Of(Ze_Context* context) noexcept {
        return context != nullptr ? Ze_ContextRef(*context) : Ze_ContextRef();
    }

    Ze_Context* Get() const noexcept;
    // Whether the reference was taken on context (alive or not): for
    // comparing and ordering only, never for use.
    bool Names(const Ze_Context* context) const noexcept;
    // The address it was taken on, as the context's script-context base.
    const Ze_VarObjectCtx* GetAddress() const noexcept { return m_link.GetAddress(); }

private:
    Ze_LifeLink<Ze_VarObjectCtx> m_link;
};
