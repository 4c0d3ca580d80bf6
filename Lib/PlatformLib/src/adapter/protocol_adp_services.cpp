// The services an adapter gets from the application it serves: a script
// fetched in the calling thread, a cache write, and protocol objects of
// other schemes. Each goes through the adapter's context; without one the
// answer is the fixed "nothing there" result of each service.
//
// The context's own script fetch and cache write and the application's
// request engine are the far ends of these calls; until the context offers
// them, a context answers as no context does.
#include "ze_protocoladp.h"

namespace {
// The code a cache write answers when the adapter has no context.
constexpr int kErrNoContext = static_cast<int>(0x83b01009);
}  // namespace

Ze_Result Ze_ProtocolAdp::GetSyncScript(const char16_t*, Ze_Buffer&, Ze_WString&, int&, Ze_WString&) {
    return {};
}

Ze_Result Ze_ProtocolAdp::WriteCache(const char16_t*, const Ze_Buffer&, const ZE_CACHELEVEL&, int, int,
                                     const Ze_WString&, int, const Ze_WString&, int) {
    return Ze_Result(kErrNoContext);
}

Ze_ProtocolObject* Ze_ProtocolAdp::CreateProtocolObject(const char16_t*) {
    return nullptr;
}

int Ze_ProtocolAdp::DestroyProtocolObject(const char16_t*, Ze_ProtocolObject*) {
    return 0;
}
