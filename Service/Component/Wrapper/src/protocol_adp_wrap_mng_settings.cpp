// The settings an adapter manager hands on: retry count, wait time and
// agent for new adapters, the environment that gives the defaults for
// loading adapter libraries, and the agent and container passed to every
// adapter.
#include "ze_protocoladpwrap.h"

// Holds the values that later steps draw on. Init stores the retry count, wait time and agent that
// CreateProtocol gives to new adapters, and fills the environment from which LoadProtocol takes
// whatever an element leaves out. It therefore has to run before adapters are made.
int Ze_ProtocolAdpWrapMng::Init(int retry, int waitTime, const Ze_WString& agent, const char16_t* path,
                                const Ze_NamedStrList* environment) {
    m_retry = retry;
    m_waitTime = waitTime;
    m_agent = agent;
    // A key that is present wins even with an empty value; the fallback serves only an absent key.
    const auto value = [&](const char16_t* key, const char16_t* fallback) {
        if (environment != nullptr && environment->FindId(key) >= 0)
            return environment->Str(key);
        return Ze_WString(fallback);
    };
    const Ze_WString url = value(u"URL", u"");
    const Ze_WString version = value(u"Version", u"1000");
    (void)m_environment.AddStr(u"URL", url, ZE_NAMEDSTR_KEEP);
    (void)m_environment.AddStr(u"Version", version, ZE_NAMEDSTR_KEEP);
    (void)m_environment.AddStr(u"Path", Ze_WString(path != nullptr ? path : u"./"), ZE_NAMEDSTR_KEEP);
    return 1;
}

Ze_WString Ze_ProtocolAdpWrapMng::GetEnv(const char16_t* name) const {
    // An absent name reads as an empty string, so callers cannot tell it from an empty value.
    return m_environment.FindId(name) >= 0 ? m_environment.Str(name) : Ze_WString();
}

int Ze_ProtocolAdpWrapMng::LoadEnvs(const Ze_NamedStrList* environment) {
    // Starts from an empty list, so the defaults Init stored are lost unless the new environment
    // brings them.
    m_environment = Ze_NamedStrList();
    return m_environment.Append(environment);
}

int Ze_ProtocolAdpWrapMng::AddEnv(const char16_t* name, const char16_t* value) {
    if (name == nullptr || name[0] == u'\0')
        return -1;
    return m_environment.AddStr(name, Ze_WString(value), ZE_NAMEDSTR_KEEP);
}

int Ze_ProtocolAdpWrapMng::SetEnv(const char16_t* name, const char16_t* value) {
    return AddEnv(name, value);
}

void Ze_ProtocolAdpWrapMng::SetAgentName(const char16_t* agent) {
    for (int i = 0; i < GetCount(); ++i)
        GetSafeItem(i)->SetAgentName(agent);
}

void Ze_ProtocolAdpWrapMng::SetContainer(Ze_Container* container) {
    // Kept for adapters made later; the loop reaches those that already exist.
    m_container = container;
    for (int i = 0; i < GetCount(); ++i)
        GetSafeItem(i)->SetContainer(container);
}
