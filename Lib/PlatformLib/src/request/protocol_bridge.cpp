// Stopping a protocol object and making and handing back the objects of a
// scheme through the application's adapter manager.
#include "request/protocol_bridge.h"

#include "ze_cachemng.h"

void ZeStopProtocolObject(Ze_ProtocolObject&) {}

Ze_ProtocolObject* Ze_CacheMng::CreateProtocolObject(const Ze_WString&) {
    return nullptr;
}

int Ze_CacheMng::DestroyProtocolObject(const Ze_WString&, Ze_ProtocolObject*) {
    return 0;
}
