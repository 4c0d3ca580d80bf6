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

    Ze_Context* Get() const noexcept;

private:
    Ze_LifeLink<Ze_VarObjectCtx> m_link;
};
