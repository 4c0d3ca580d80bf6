// The environment provider: the environment variables and the handles
// (debug, error, service log, configuration, event) a chain shares.
#include "variable_setters.h"
#include "ze_envprovider.h"

namespace {

// Keeps one list of environment variables and five opaque handles, and hands out pointers into
// that list rather than copies. Read lookups fall back to a shared null variant, writable lookups
// give null for an absent name, and stores go through the common variable setters. The handle
// setters all pass through this helper, so a null argument leaves the earlier handle in place and
// cannot clear it.
void KeepUnlessNull(void*& slot, void* handle) {
    if (handle != nullptr)
        slot = handle;
}

}  // namespace

Ze_EnvProvider::Ze_EnvProvider() = default;

Ze_EnvProvider::~Ze_EnvProvider() = default;

long Ze_EnvProvider::FreeAll() {
    m_envList.Clear();
    return 0;
}

long Ze_EnvProvider::LoadEnvs(const Ze_VariableList* envs) {
    // The new set replaces the old one, so names that envs lacks are gone afterwards. envs must
    // not be this provider's own list, which is emptied before it is read.
    m_envList.Clear();
    return m_envList.Append(envs);
}

const Ze_VariableList* Ze_EnvProvider::GetEnvList() const {
    return &m_envList;
}

Ze_VariableList* Ze_EnvProvider::GetSafeEnvList() {
    return &m_envList;
}

const Ze_Variant* Ze_EnvProvider::GetEnv(const char16_t* name) const {
    const Ze_Variable* variable = m_envList.GetItem(name);
    return variable == nullptr ? &Ze_Variant::_ZeNullVariant : &variable->Var();
}

Ze_Variant* Ze_EnvProvider::GetSafeEnv(const char16_t* name) {
    Ze_Variable* variable = m_envList.GetSafeItem(name);
    // Null rather than the shared null variant: a write through that one would change what every
    // failed read returns.
    return variable == nullptr ? nullptr : &variable->Var();
}

long Ze_EnvProvider::StoreEnv(const char16_t* name, const Ze_Variant* value) {
    return ze_frame::SetVariable(m_envList, name, value);
}
long Ze_EnvProvider::StoreEnvText(const char16_t* name, const char16_t* text) {
    return ze_frame::SetVariableStr(m_envList, name, text);
}

void Ze_EnvProvider::SetDebug(void* handle) {
    KeepUnlessNull(m_debug, handle);
}
void Ze_EnvProvider::SetError(void* handle) {
    KeepUnlessNull(m_error, handle);
}
void Ze_EnvProvider::SetSvcLog(void* handle) {
    KeepUnlessNull(m_svcLog, handle);
}
void Ze_EnvProvider::SetConfig(void* handle) {
    KeepUnlessNull(m_config, handle);
}
void Ze_EnvProvider::SetEvent(void* handle) {
    KeepUnlessNull(m_event, handle);
}
