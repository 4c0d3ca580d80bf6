// Creating and freeing the worker of a wrapper, and the job operations.
#include "ze_framecodes.h"
#include "ze_workwrapper.h"

namespace {

// Answers the job operations when no worker is held; Stop and InitChain do nothing instead.
Ze_Result NoWorker() {
    return Ze_Result().AddMsg(ZE_FRAME_NO_WORKER);
}

}  // namespace

// FreeWorker already empties the name and frees the library; the calls after it cover a library
// that was loaded without yielding a worker.
Ze_WorkWrapper::~Ze_WorkWrapper() {
    if (m_worker != nullptr)
        FreeWorker();
    m_name.Empty();
    m_module.FreeFrameModule();
}

// A held worker goes before the name is stored, because FreeWorker needs the old name to hand the
// object back and then empties m_name.
void Ze_WorkWrapper::Prepare(const char16_t* name) {
    if (m_worker != nullptr)
        FreeWorker();
    m_name = name;
    m_module.FreeFrameModule();
}

Ze_Result Ze_WorkWrapper::MakeWorker() {
    // The name is given for both arguments. If no object comes back, the library stays loaded
    // until Prepare, FreeWorker or the destructor frees it.
    m_worker = static_cast<Ze_Worker*>(m_module.CreateFrameObject(m_name, m_name));
    if (m_worker == nullptr)
        return Ze_Result().AddMsg(ZE_FRAME_CREATE_FAILED);
    return Ze_Result();
}

Ze_Result Ze_WorkWrapper::LoadAndMake(const char16_t* dir, const char16_t* dll, const char16_t* name, long version) {
    Prepare(name);
    Ze_Result loaded = m_module.LoadFrameModule(dir, dll, static_cast<int>(version));
    // The loader's own messages stay in front, so the cause can be read before the general
    // failure.
    if (loaded.GetLastCode() != 0)
        return loaded.AddMsg(ZE_FRAME_CREATE_FAILED);
    return MakeWorker();
}

Ze_Result Ze_WorkWrapper::CreateWorker(long type, const char16_t* dir, const char16_t* dll, const char16_t* name,
                                       long version, Ze_Worker* parent, const Ze_VariableList* envs) {
    Ze_Result made = LoadAndMake(dir, dll, name, version);
    if (m_worker == nullptr)
        return made;
    // The chain and the variables are set before InitObject, so the worker can use them while it
    // initialises.
    if (parent != nullptr)
        m_worker->InitChain(parent);
    if (envs != nullptr)
        m_worker->LoadEnvs(envs);
    // The library's directory doubles as the worker's path; the base InitObject keeps it in
    // m_servicePath.
    return m_worker->InitObject(type, dir);
}

Ze_Result Ze_WorkWrapper::CreateWorker(long type, const char16_t* dir, const char16_t* dll, const char16_t* name,
                                       long version, const Ze_VariableList* envs, void* config, void* debug,
                                       void* error, void* svcLog) {
    Ze_Result made = LoadAndMake(dir, dll, name, version);
    if (m_worker == nullptr)
        return made;
    m_worker->LoadEnvs(envs);
    m_worker->SetConfig(config);
    // The error, debug and log handles are passed on only to a worker with an environment
    // provider; the configuration goes in either way.
    if (m_worker->GetEnvProvider() != nullptr) {
        m_worker->SetError(error);
        m_worker->SetDebug(debug);
        m_worker->SetSvcLog(svcLog);
    }
    return m_worker->InitObject(type, dir);
}

Ze_Result Ze_WorkWrapper::LoadWorker2(const char16_t* dir, const char16_t* dll, const char16_t* name,
                                      const char16_t* downloadDir, long version, Ze_VariableList* envs) {
    Prepare(name);
    // A failed load leaves no library; MakeWorker then reports the failure.
    static_cast<void>(m_module.LoadFrameModule2(dir, dll, downloadDir, static_cast<int>(version)));
    // After a failed load the caller sees ZE_FRAME_CREATE_FAILED alone, without the loader's
    // messages that LoadAndMake would keep.
    Ze_Result made = MakeWorker();
    if (m_worker != nullptr && envs != nullptr)
        m_worker->LoadEnvs(envs);
    return made;
}

Ze_Result Ze_WorkWrapper::CreateWorker2(long type, const char16_t* dir, const char16_t* dll, const char16_t* name,
                                        const char16_t* downloadDir, long version, const char16_t*,
                                        Ze_VariableList* envs) {
    Ze_Result made = LoadWorker2(dir, dll, name, downloadDir, version, envs);
    if (m_worker == nullptr)
        return made;
    // The download directory reaches the base worker as its second text, m_second.
    return m_worker->InitObject2(type, dir, downloadDir);
}

// The worker is started through its string form of InitObject2, which a
// worker may override on its own.
Ze_Result Ze_WorkWrapper::CreateWorker2(long type, const Ze_WString& dir, const Ze_WString& dll, const Ze_WString& name,
                                        const Ze_WString& downloadDir, long version, const Ze_WString&,
                                        Ze_VariableList* envs) {
    Ze_Result made = LoadWorker2(dir, dll, name, downloadDir, version, envs);
    if (m_worker == nullptr)
        return made;
    return m_worker->InitObject2(type, dir, downloadDir);
}

Ze_Result Ze_WorkWrapper::FreeWorker() {
    if (m_worker != nullptr) {
        Ze_Worker* worker = m_worker;
        // Cleared first, so a call back into the wrapper during FreeObject finds no worker to free
        // again.
        m_worker = nullptr;
        worker->FreeObject();
        const bool takenByLibrary = m_module.GetHandle() != nullptr && m_module.FreeFrameObject(m_name, worker) == 1;
        if (!takenByLibrary)
            delete worker;
    }
    // The name is emptied only after FreeFrameObject has used it, and the library goes last
    // because the worker's code lives there.
    m_name.Empty();
    if (m_module.GetHandle() != nullptr)
        m_module.FreeFrameModule();
    return Ze_Result();
}

// Without a worker this still reports success, unlike the job operations.
Ze_Result Ze_WorkWrapper::InitChain(Ze_Worker* parent) {
    if (m_worker != nullptr)
        m_worker->InitChain(parent);
    return Ze_Result();
}

Ze_Result Ze_WorkWrapper::InitJob(const Ze_WString& first, const Ze_WString& job) {
    return m_worker != nullptr ? m_worker->InitJob(first, job) : NoWorker();
}
Ze_Result Ze_WorkWrapper::InitJob(const char16_t* first, const char16_t* job) {
    return m_worker != nullptr ? m_worker->InitJob(first, job) : NoWorker();
}
Ze_Result Ze_WorkWrapper::InitJob2(const Ze_WString& first, const Ze_WString& job, const Ze_WString& text, long arg) {
    return m_worker != nullptr ? m_worker->InitJob2(first, job, text, arg) : NoWorker();
}
Ze_Result Ze_WorkWrapper::InitJob2(const char16_t* first, const char16_t* job, const char16_t* text, long arg) {
    return m_worker != nullptr ? m_worker->InitJob2(first, job, text, arg) : NoWorker();
}
Ze_Result Ze_WorkWrapper::EndJob() {
    return m_worker != nullptr ? m_worker->EndJob() : NoWorker();
}
Ze_Result Ze_WorkWrapper::Run(const Ze_WString& first, const Ze_WString& second) {
    // Both forms of Run end in the worker's pointer overload, while InitJob and InitJob2 hand the
    // worker the strings themselves.
    return Run(static_cast<const char16_t*>(first), static_cast<const char16_t*>(second));
}
Ze_Result Ze_WorkWrapper::Run(const char16_t* first, const char16_t* second) {
    return m_worker != nullptr ? m_worker->Run(first, second) : NoWorker();
}
void Ze_WorkWrapper::Stop(int how) {
    if (m_worker != nullptr)
        m_worker->Stop(how);
}
