// Provider life, environment forwarding, handles and out-name lists.
#include "ze_provider.h"

// Ties a provider to an environment and to a parent, and owns the lists of services, datasets,
// variables and output names. Environment calls are forwarded to m_env, which is either borrowed
// from the caller or the provider's own m_ownEnv, made on demand by LoadEnvs or SetConfig. Without
// an environment the getters answer null, the stores answer -1 and the other handle setters do
// nothing. A borrowed environment and the parent are not freed here, so both must outlive their
// use.
Ze_Provider::Ze_Provider(Ze_EnvProvider* env, Ze_Provider* parent) : m_env(env), m_parent(parent) {}

Ze_Provider::~Ze_Provider() {
    Ze_Provider::FreeAll();
}

Ze_Result Ze_Provider::InitChain(Ze_EnvProvider* env, Ze_Provider* parent) {
    m_env = env;
    m_parent = parent;
    return Ze_Result();
}

long Ze_Provider::FreeAll() {
    // Services go first, while the datasets, variables and environment of the provider they were
    // created with still exist.
    m_services.Clear();
    m_datasets.Clear();
    m_vars.Clear();
    if (m_ownEnv != nullptr) {
        // Only a pointer to the own environment is dropped, since it would dangle after the reset.
        // A borrowed environment stays in place.
        if (m_env == m_ownEnv.get())
            m_env = nullptr;
        m_ownEnv.reset();
    }
    return 0;
}

// Services, the environment and the output names survive this call, unlike the services and own
// environment in FreeAll.
long Ze_Provider::FreeDynamicData() {
    m_vars.Clear();
    m_datasets.Clear();
    return 0;
}

void Ze_Provider::MakeOwnEnv() {
    // An own environment made earlier is used again with its contents, so m_env can be pointed
    // back to it without losing variables.
    if (m_ownEnv == nullptr)
        m_ownEnv = std::make_unique<Ze_EnvProvider>();
    m_env = m_ownEnv.get();
}

long Ze_Provider::LoadEnvs(const Ze_VariableList* envs) {
    // A borrowed environment is reloaded in place, so the change is seen by every provider that
    // shares it.
    if (m_env != nullptr)
        return m_env->LoadEnvs(envs);
    // With no environment and nothing to load, none is created, and the getters go on answering
    // null.
    if (envs == nullptr)
        return 0;
    MakeOwnEnv();
    m_env->LoadEnvs(envs);
    return 0;
}

const Ze_VariableList* Ze_Provider::GetEnvList() const {
    return m_env ? m_env->GetEnvList() : nullptr;
}
Ze_VariableList* Ze_Provider::GetSafeEnvList() {
    return m_env ? m_env->GetSafeEnvList() : nullptr;
}
const Ze_Variant* Ze_Provider::GetEnv(const char16_t* name) const {
    return m_env ? m_env->GetEnv(name) : nullptr;
}
Ze_Variant* Ze_Provider::GetSafeEnv(const char16_t* name) {
    return m_env ? m_env->GetSafeEnv(name) : nullptr;
}

long Ze_Provider::StoreEnv(const char16_t* name, const Ze_Variant* value) {
    return m_env ? m_env->SetEnv(name, value) : -1;
}
long Ze_Provider::StoreEnvText(const char16_t* name, const char16_t* text) {
    return m_env ? m_env->SetEnvStr(name, text) : -1;
}

void* Ze_Provider::GetDebug() const {
    return m_env ? m_env->GetDebug() : nullptr;
}
void* Ze_Provider::GetError() const {
    return m_env ? m_env->GetError() : nullptr;
}
void* Ze_Provider::GetSvcLog() const {
    return m_env ? m_env->GetSvcLog() : nullptr;
}
void* Ze_Provider::GetConfig() const {
    return m_env ? m_env->GetConfig() : nullptr;
}
void* Ze_Provider::GetEvent() const {
    return m_env ? m_env->GetEvent() : nullptr;
}

void Ze_Provider::SetDebug(void* handle) {
    if (m_env)
        m_env->SetDebug(handle);
}
void Ze_Provider::SetError(void* handle) {
    if (m_env)
        m_env->SetError(handle);
}
void Ze_Provider::SetSvcLog(void* handle) {
    if (m_env)
        m_env->SetSvcLog(handle);
}
void Ze_Provider::SetEvent(void* handle) {
    if (m_env)
        m_env->SetEvent(handle);
}
void Ze_Provider::SetConfig(void* handle) {
    // A configuration handle may arrive before any environment exists, so one is made to keep it.
    // A null handle creates nothing.
    if (m_env == nullptr && handle != nullptr)
        MakeOwnEnv();
    if (m_env)
        m_env->SetConfig(handle);
}

long Ze_Provider::AddOutVarName(const char16_t* name) {
    m_outVarNames.Add(name);
    // The answer is the number of names after the addition, not the index of the new one.
    return m_outVarNames.Count();
}
Ze_WStrList* Ze_Provider::GetOutVarNameList() {
    return &m_outVarNames;
}
void Ze_Provider::ClearOutVarName() {
    m_outVarNames.Clear();
}

long Ze_Provider::AddOutDataName(const char16_t* name) {
    m_outDataNames.Add(name);
    return m_outDataNames.Count();
}
Ze_WStrList* Ze_Provider::GetOutDataNameList() {
    return &m_outDataNames;
}
void Ze_Provider::ClearOutDataName() {
    m_outDataNames.Clear();
}
