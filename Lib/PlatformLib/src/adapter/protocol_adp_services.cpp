// The services an adapter gets from the application it serves: a script
// fetched in the calling thread, a cache write, and protocol objects of
// other schemes. Each goes through the adapter's context; without one the
// answer is the fixed "nothing there" result of each service. A failed
// fetch or write is reported through the context before it is answered,
// so the user hears of it even when the adapter ignores the answer.
#include "ze_cachemng.h"
#include "ze_context.h"
#include "ze_platformglobal.h"
#include "ze_protocoladp.h"

namespace {
// The code a cache write answers when the adapter has no context.
constexpr int kErrNoContext = static_cast<int>(0x83b01009);

// The application's cache manager as the adapter's context reaches it, or
// null when the way there is broken.
Ze_CacheMng* CacheMngOf(const Ze_Context* context) {
    Ze_PlatformGlobal* application = context != nullptr ? context->GetPlatformGlobal() : nullptr;
    return application != nullptr ? application->GetCacheMng() : nullptr;
}
}  // namespace

Ze_Result Ze_ProtocolAdp::GetSyncScript(const char16_t* url, Ze_Buffer& body, Ze_WString& etag, int& flag,
                                        Ze_WString& lastModified) {
    Ze_Context* context = GetContext();
    if (context == nullptr)
        return {};
    Ze_Result result = context->GetSyncScript(Ze_WString(url), body, etag, flag, lastModified);
    if (result.GetLastCode() != 0) {
        const Ze_WString source = GetID();
        context->FireOnError(source, result);
    }
    return result;
}

Ze_Result Ze_ProtocolAdp::WriteCache(const char16_t* url, const Ze_Buffer& body, const ZE_CACHELEVEL& level,
                                     int hashName, int deviceDir, const Ze_WString& etag, int sessionState,
                                     const Ze_WString& lastModified, int compress) {
    Ze_Context* context = GetContext();
    if (context == nullptr)
        return Ze_Result(kErrNoContext);
    Ze_Result result = context->WriteCache(Ze_WString(url), body, level, hashName, deviceDir, etag, sessionState,
                                           lastModified, compress);
    if (result.GetLastCode() != 0)
        context->FireOnError(u"protocol Adp", result);
    return result;
}

Ze_ProtocolObject* Ze_ProtocolAdp::CreateProtocolObject(const char16_t* scheme) {
    Ze_CacheMng* cache = CacheMngOf(GetContext());
    return cache != nullptr ? cache->CreateProtocolObject(Ze_WString(scheme)) : nullptr;
}

int Ze_ProtocolAdp::DestroyProtocolObject(const char16_t* scheme, Ze_ProtocolObject* object) {
    Ze_CacheMng* cache = CacheMngOf(GetContext());
    return cache != nullptr ? cache->DestroyProtocolObject(Ze_WString(scheme), object) : 0;
}
