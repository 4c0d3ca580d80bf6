// A remembered form context: a weak link to its life block.
#include "ze_context.h"
#include "ze_context_ref.h"

Ze_ContextRef::Ze_ContextRef(Ze_Context& context) noexcept : m_link(Ze_LifeLink<Ze_VarObjectCtx>::To(&context)) {}

// The link was taken on a Ze_Context, and a context's block never names
// another object.
Ze_Context* Ze_ContextRef::Get() const noexcept {
    return static_cast<Ze_Context*>(m_link.Get());
}

bool Ze_ContextRef::Names(const Ze_Context* context) const noexcept {
    const Ze_VarObjectCtx* address = context;
    return m_link.GetAddress() == address;
}
