// Ze_NetAdapter: the settings the HTTP-carried adapters share, read and
// written by property id. Flags read back as 0 or 1; the code page reads
// back as its charset name.
#include "ze_net_adapter.h"

#include "ze_adapter_properties.h"
#include "ze_codepage.h"
#include "ze_text.h"

// Maps property ids to the fields of the one record NetSettings() returns and back. ReadNetSetting
// and WriteNetSetting answer false for an id outside the shared set, so a caller can tell that the
// id is still unhandled. CreateComponent turns the cache off when either the component's own id or
// the id passed in is "file", in any case, and does so before the component is created.
Ze_Result Ze_NetAdapter::CreateComponent(const char16_t* id, const Ze_NamedStrList*, const Ze_DOMElement*, int, int) {
    if (GetID().CompareNoCase(u"file") == 0 || (id != nullptr && ze_stricmpW(id, u"file") == 0))
        NetSettings().useCache = 0;
    return CreateNonVisual();
}

Ze_Result Ze_NetAdapter::OnInitialize(int retry, int timeout, const Ze_WString& agent) {
    Ze_NetAdpSettings& settings = NetSettings();
    settings.retry = retry;
    settings.timeout = timeout;
    settings.agent = agent;
    return {};
}

void Ze_NetAdapter::SetAgentName(const char16_t* agent) {
    // Null is stored as an empty agent name.
    NetSettings().agent = agent != nullptr ? agent : u"";
}

void Ze_NetAdapter::GetError(int& code, Ze_WString& message) {
    code = m_lastErrorCode;
    message = m_lastErrorMessage;
}

// Returned by reference so that Ze_AdapterBase::SetAttribute can test the page for 0 and fill in
// the default in place.
unsigned int& Ze_NetAdapter::CodePageSetting() {
    return NetSettings().codePage;
}

Ze_WString Ze_NetAdapter::ResolveSetting(const Ze_Variant& value) {
    return ResolveValue(value);
}

bool Ze_NetAdapter::ReadNetSetting(int id, Ze_Variant& out) {
    const Ze_NetAdpSettings& s = NetSettings();
    switch (id) {
    case kPropXmlFormat: out = s.xmlFormat; break;
    case kPropUseCache: out = s.useCache; break;
    case kPropCompress: out = s.compress; break;
    case kPropSync: out = s.sync; break;
    case kPropGwPort: out = s.gatewayPort; break;
    case kPropScriptPath: out = s.scriptPath; break;
    case kPropGwServer: out = s.gatewayServer; break;
    // The page number is translated to its charset name on the way out; WriteNetSetting makes the
    // opposite step with ze_findcodepageW.
    case kPropCodePage: out = ze_adp::CharsetNameOf(s.codePage); break;
    // out is left untouched for an id that is not handled here.
    default: return false;
    }
    return true;
}

// CodePage, ScriptPath, GwPort and GWServer take the text the value stands
// for; a non-empty GWServer turns the gateway on for good.
bool Ze_NetAdapter::WriteNetSetting(int id, const Ze_Variant& value) {
    Ze_NetAdpSettings& s = NetSettings();
    switch (id) {
    // The three flags are parsed from the value's own text; they do not pass through
    // ResolveSetting as the cases below do.
    case kPropXmlFormat: s.xmlFormat = ZeFlagText(value.ToString()); break;
    case kPropUseCache: s.useCache = ZeFlagText(value.ToString()); break;
    case kPropCompress: s.compress = ZeFlagText(value.ToString()); break;
    case kPropCodePage: s.codePage = ze_findcodepageW(ResolveSetting(value)); break;
    case kPropScriptPath: s.scriptPath = ResolveSetting(value); break;
    case kPropGwPort: s.gatewayPort = ResolveSetting(value).ToInteger(); break;
    case kPropGwServer:
        s.gatewayServer = ResolveSetting(value);
        // An empty server is stored too, but leaves gatewayOn as it was.
        if (!s.gatewayServer.IsEmpty())
            s.gatewayOn = 1;
        break;
    default: return false;
    }
    return true;
}
