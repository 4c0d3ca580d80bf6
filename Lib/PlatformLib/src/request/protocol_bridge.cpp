// Stopping a protocol object and making and handing back the objects of a
// scheme through the application's adapter manager.
#include "request/protocol_bridge.h"

#include "ze_cachemng.h"
#include "ze_protocoladp.h"
#include "ze_protocoladpwrap.h"

void ZeStopProtocolObject(Ze_ProtocolObject& object) {
    object.Stop();
}

Ze_ProtocolObject* Ze_CacheMng::CreateProtocolObject(const Ze_WString& scheme) {
    return m_adapters != nullptr ? m_adapters->CreateProtocolObject(scheme) : nullptr;
}

int Ze_CacheMng::DestroyProtocolObject(const Ze_WString& scheme, Ze_ProtocolObject* object) {
    return m_adapters != nullptr ? m_adapters->DestroyProtocolObject(scheme, object) : 0;
}
