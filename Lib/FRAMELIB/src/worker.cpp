// The worker base class: initialisation, the chain and the job operations.
#include "ze_worker.h"

// Stores what a worker is told at its start and for each job. The InitObject and InitObject2 forms
// set type and path before they call InitWorker, so that step can read them. FreeObject runs
// FreeWorker ahead of FreeAll, so the worker's own cleanup comes before the provider's.
Ze_Worker::Ze_Worker(Ze_EnvProvider* env, Ze_Provider* parent) : Ze_Provider(env, parent) {}

Ze_Worker::~Ze_Worker() = default;

// A null parent gives the provider a null environment as well, instead of reading one through it.
Ze_Result Ze_Worker::InitChain(Ze_Worker* parent) {
    return Ze_Provider::InitChain(parent != nullptr ? parent->GetEnvProvider() : nullptr, parent);
}

Ze_Result Ze_Worker::InitObject(long type, const Ze_WString& path) {
    m_type = type;
    m_servicePath = path;
    return InitWorker();
}

Ze_Result Ze_Worker::InitObject(long type, const char16_t* path) {
    m_type = type;
    m_servicePath = path;
    return InitWorker();
}

Ze_Result Ze_Worker::InitObject2(long type, const Ze_WString& path, const Ze_WString& second) {
    m_type = type;
    m_second = second;
    m_servicePath = path;
    return InitWorker();
}

Ze_Result Ze_Worker::InitObject2(long type, const char16_t* path, const char16_t* second) {
    m_type = type;
    m_second = second;
    m_servicePath = path;
    return InitWorker();
}

Ze_Result Ze_Worker::FreeObject() {
    FreeWorker();
    FreeAll();
    return Ze_Result();
}

// The first argument is ignored; job argument and text keep their values, as only InitJob2 sets
// them.
Ze_Result Ze_Worker::InitJob(const Ze_WString&, const Ze_WString& job) {
    m_jobName = job;
    return Ze_Result();
}

Ze_Result Ze_Worker::InitJob(const char16_t*, const char16_t* job) {
    m_jobName = job;
    return Ze_Result();
}

Ze_Result Ze_Worker::InitJob2(const Ze_WString&, const Ze_WString& job, const Ze_WString& text, long arg) {
    m_jobName = job;
    m_jobArg = arg;
    m_jobText = text;
    return Ze_Result();
}

Ze_Result Ze_Worker::InitJob2(const char16_t*, const char16_t* job, const char16_t* text, long arg) {
    m_jobName = job;
    m_jobArg = arg;
    m_jobText = text;
    return Ze_Result();
}

// Drops the last result, dynamic data and dynamic services, while job name, argument and text stay
// until a later call replaces them.
Ze_Result Ze_Worker::EndJob() {
    m_lastResult.Clear();
    FreeDynamicData();
    FreeDynamicService();
    return Ze_Result();
}
