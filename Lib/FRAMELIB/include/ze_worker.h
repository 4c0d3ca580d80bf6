// A provider that runs jobs: set up once (InitObject runs InitWorker), then
// one job after the other (InitJob, Run, EndJob), then torn down (FreeObject
// runs FreeWorker). Derived workers supply the four pure operations; a
// derived destructor calls FreeObject itself, as this one does not.
#pragma once

#include "ze_provider.h"

class Ze_Worker : public Ze_Provider {
public:
    Ze_Worker(Ze_EnvProvider* env = nullptr, Ze_Provider* parent = nullptr);
    ~Ze_Worker() override;

    using Ze_Provider::InitChain;
    // Joins the parent's chain and shares its environment; parent must not
    // be null.
    virtual Ze_Result InitChain(Ze_Worker* parent);
    // Store type and service path, then run InitWorker.
    [[nodiscard]] virtual Ze_Result InitObject(long type, const Ze_WString& path);
    [[nodiscard]] virtual Ze_Result InitObject(long type, const char16_t* path);
    // The same, also storing the second text.
    [[nodiscard]] virtual Ze_Result InitObject2(long type, const Ze_WString& path, const Ze_WString& second);
    [[nodiscard]] virtual Ze_Result InitObject2(long type, const char16_t* path, const char16_t* second);
    // FreeWorker (result dropped), then FreeAll.
    virtual Ze_Result FreeObject();
    // The job's name is the second text; the first is the derived worker's.
    virtual Ze_Result InitJob(const Ze_WString& first, const Ze_WString& job);
    virtual Ze_Result InitJob(const char16_t* first, const char16_t* job);
    virtual Ze_Result InitJob2(const Ze_WString& first, const Ze_WString& job, const Ze_WString& text, long arg);
    virtual Ze_Result InitJob2(const char16_t* first, const char16_t* job, const char16_t* text, long arg);
    // Clears the last result, the job's variables and datasets and its
    // non-static services.
    virtual Ze_Result EndJob();
    // Runs the current job.
    virtual Ze_Result Run(const char16_t* first, const char16_t* second) = 0;
    // Asks a running job to stop.
    virtual void Stop(int how) = 0;

    // Does nothing.
    void Clear() {}

    const Ze_WString& GetJobName() const noexcept { return m_jobName; }
    const Ze_Result& GetLastResult() const noexcept { return m_lastResult; }
    long GetType() const noexcept { return m_type; }
    long GetJobArg() const noexcept { return m_jobArg; }
    const Ze_WString& GetServicePath() const noexcept { return m_servicePath; }
    void SetServicePath(const Ze_WString& path) { m_servicePath = path; }
    const Ze_WString& GetSecond() const noexcept { return m_second; }
    const Ze_WString& GetJobText() const noexcept { return m_jobText; }

protected:
    virtual Ze_Result InitWorker() = 0;
    virtual Ze_Result FreeWorker() = 0;

    Ze_WString m_jobName;
    Ze_Result m_lastResult;
    long m_type = -1;
    long m_jobArg = 0;
    Ze_WString m_servicePath;
    Ze_WString m_second;
    Ze_WString m_jobText;
};
