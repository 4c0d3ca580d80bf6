// Ze_HttpAdp's life as a component: creation and the transport objects it
// makes; what every HTTP-carried adapter does alike lies in Ze_NetAdapter.
// Its properties lie in http_adp_properties.cpp.
#include "http_adp.h"

#include <memory>

#include "http_adp_object.h"

Ze_HttpAdp::Ze_HttpAdp() = default;

// The gateway connection closes with the adapter (Ze_Socket's destructor).
Ze_HttpAdp::~Ze_HttpAdp() = default;

Ze_Result Ze_HttpAdp::ReqCache(Ze_NamedStrList&) {
    return {};
}

// The settings are copied here, on the user-interface thread.
Ze_ProtocolObject* Ze_HttpAdp::CreateAdaptorObject() {
    return std::make_unique<Ze_HttpAdpObject>(m_settings, m_shared, GetContext()).release();
}

void Ze_HttpAdp::OnFinalize() {}
