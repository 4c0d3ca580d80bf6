// Ze_HttpAdp's life as a component: creation, initialisation, attributes,
// and the transport objects it makes. Its properties lie in
// http_adp_properties.cpp.
#include "http_adp.h"

#include <memory>

#include "http_adp_object.h"
#include "ze_codepage.h"
#include "ze_text.h"

Ze_HttpAdp::Ze_HttpAdp() = default;

// The gateway connection closes with the adapter (Ze_Socket's destructor).
Ze_HttpAdp::~Ze_HttpAdp() = default;

// A non-visual component without binding; the adapter of "file" never
// caches, as a local file is its own copy.
Ze_Result Ze_HttpAdp::CreateComponent(const char16_t* id, const Ze_NamedStrList*, const Ze_DOMElement*, int, int) {
    SetUseDefaultBind(0);
    (void)SetComponentStyle(ZE_COMSTYLE_NONVISUAL);
    // The manager names the adapter by its scheme and passes the module's
    // name here; either may say "file".
    if (GetID().CompareNoCase(u"file") == 0 || (id != nullptr && ze_stricmpW(id, u"file") == 0))
        m_settings.useCache = 0;
    return Ze_Component::CreateComponent(static_cast<osl::HWND>(nullptr));
}

Ze_Result Ze_HttpAdp::ReqCache(Ze_NamedStrList&) {
    return {};
}

Ze_Result Ze_HttpAdp::OnInitialize(int retry, int timeout, const Ze_WString& agent) {
    m_settings.retry = retry;
    m_settings.timeout = timeout;
    m_settings.agent = agent;
    return {};
}

void Ze_HttpAdp::SetAgentName(const char16_t* agent) {
    m_settings.agent = agent != nullptr ? agent : u"";
}

void Ze_HttpAdp::SetContainer(Ze_Context* context) {
    (void)InitObject(context);
}

void Ze_HttpAdp::GetError(int& code, Ze_WString& message) {
    code = m_lastErrorCode;
    message = m_lastErrorMessage;
}

// The settings are copied here, on the user-interface thread.
Ze_ProtocolObject* Ze_HttpAdp::CreateAdaptorObject() {
    return std::make_unique<Ze_HttpAdpObject>(m_settings, m_shared, GetContext()).release();
}

void Ze_HttpAdp::DestroyAdaptorObject(Ze_ProtocolObject* object) {
    const std::unique_ptr<Ze_ProtocolObject> owned(object);
}

Ze_Result Ze_HttpAdp::LoadContents(const Ze_DOMElement*) {
    return {};
}

void Ze_HttpAdp::OnFinalize() {}

// After the attributes a code page is always set: the locale's when the
// attributes named none the base library knows.
Ze_Result Ze_HttpAdp::SetAttribute(const Ze_NamedStrList* attributes, const Ze_DOMElement* element) {
    Ze_Result result = Ze_ProtocolAdp::SetAttribute(attributes, element);
    if (m_settings.codePage == 0)
        m_settings.codePage = ZeGetLocaleCP();
    return result;
}
