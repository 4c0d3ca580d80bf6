// Ze_LiteDBAdp's life as a component: construction with its tables,
// creation, initialisation of the worker, attributes, the transport objects
// it makes, and the release of the worker's services.
#include "lite_db_adp.h"

#include <memory>

#include "lite_db_adp_object.h"
#include "ze_context.h"
#include "ze_namedstr.h"
#include "ze_platformglobal.h"
#include "ze_platformmode.h"

Ze_LiteDBAdp::Ze_LiteDBAdp() {
    (void)m_worker.InitChain(&m_env, nullptr);
    m_worker.SetAdaptor(this);
    InitComponentData(kPropertyTable, 18, kMethodTable, 3, nullptr, 0);
}

Ze_LiteDBAdp::~Ze_LiteDBAdp() {
    // The worker's clean-up may trace; nothing reaches this adapter after.
    m_worker.SetAdaptor(nullptr);
}

// A non-visual component without binding; its adaptor plug-ins come from
// the application's component directory: the context's application's, or,
// when the adapter is made before it has a context, the directory the
// platform names in the protocol entry's "Path" (where it loaded this
// plug-in from).
Ze_Result Ze_LiteDBAdp::CreateComponent(const char16_t*, const Ze_NamedStrList* attributes, const Ze_DOMElement*, int,
                                        int) {
    const Ze_Context* context = GetContext();
    if (const Ze_PlatformGlobal* application = context != nullptr ? context->GetPlatformGlobal() : nullptr)
        m_worker.SetDriverPath(application->GetComponentPath());
    else if (attributes != nullptr && attributes->FindId(u"Path") >= 0)
        m_worker.SetDriverPath(attributes->Str(u"Path"));
    return CreateNonVisual();
}

Ze_Result Ze_LiteDBAdp::ReqCache(Ze_NamedStrList&) {
    return {};
}

// Loads the adaptor (and extension) and, with PreConnect, connects.
Ze_Result Ze_LiteDBAdp::OnInitialize(int, int, const Ze_WString& agent) {
    m_agent = agent;
    m_worker.SetTrace(IsTraceMode());
    return m_worker.InitObject(0, Ze_WString());
}

void Ze_LiteDBAdp::SetAgentName(const char16_t* agent) {
    m_agent = agent != nullptr ? agent : u"";
}

void Ze_LiteDBAdp::GetError(int&, Ze_WString&) {}

Ze_ProtocolObject* Ze_LiteDBAdp::CreateAdaptorObject() {
    return std::make_unique<Ze_LiteDBAdpObject>(this, &m_worker).release();
}

// The adaptor and extension go with the worker's services; the worker
// finds them by lookup only, so nothing refers to them afterwards.
void Ze_LiteDBAdp::OnFinalize() {
    (void)m_worker.FreeAll();
}

long Ze_LiteDBAdp::Trace(const Ze_WString& text) {
    if (Ze_Context* context = GetContext())
        context->ShowMessage(text);
    return 0;
}
