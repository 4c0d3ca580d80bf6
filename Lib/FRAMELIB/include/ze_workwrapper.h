// The owner of one worker made by a worker plug-in library, forwarding the
// provider and job operations to it, and the list that keeps wrappers by
// name. Without a worker, the job operations give 0x81240308, the writers
// -1, the readers null and the dataset streams 0.
#pragma once

#include "ze_module.h"
#include "ze_objlist.h"
#include "ze_thread.h"
#include "ze_variable_setters.h"
#include "ze_worker.h"

class Ze_WorkWrapper;

// Wrappers live in the pool "Ze_WorkWrapper"; they can't be copied.
class Ze_WorkWrapperHandler : public Ze_ListObjHandler {
public:
    Ze_WorkWrapperHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    void _AssignItem(void* dst, const void* src) override;
    // 0 when the names are equal with letter case counting, else -1; a
    // missing key orders first.
    int _CompareItem(const void* element, const void* key) override;
};

class Ze_WorkWrapper final : public Ze_EnvSetters, public Ze_VarSetters {
public:
    Ze_WorkWrapper() noexcept = default;
    Ze_WorkWrapper(const Ze_WorkWrapper&) = delete;
    Ze_WorkWrapper& operator=(const Ze_WorkWrapper&) = delete;
    // Frees the held worker, then unloads the library.
    ~Ze_WorkWrapper();

    // Loads dll from dir and makes the worker named name there (the name is
    // also the second name of the library's two-name exports); the worker
    // joins parent's chain, takes envs and is initialised with type and dir.
    [[nodiscard]] Ze_Result CreateWorker(long type, const char16_t* dir, const char16_t* dll, const char16_t* name,
                                         long version, Ze_Worker* parent, const Ze_VariableList* envs);
    // The same with an environment of the worker's own and its handles.
    [[nodiscard]] Ze_Result CreateWorker(long type, const char16_t* dir, const char16_t* dll, const char16_t* name,
                                         long version, const Ze_VariableList* envs, void* config, void* debug,
                                         void* error, void* svcLog);
    // The library's update route; the worker is initialised with type, dir
    // and downloadDir.
    [[nodiscard]] Ze_Result CreateWorker2(long type, const char16_t* dir, const char16_t* dll, const char16_t* name,
                                          const char16_t* downloadDir, long version, const char16_t* unused,
                                          Ze_VariableList* envs);
    [[nodiscard]] Ze_Result CreateWorker2(long type, const Ze_WString& dir, const Ze_WString& dll,
                                          const Ze_WString& name, const Ze_WString& downloadDir, long version,
                                          const Ze_WString& unused, Ze_VariableList* envs);
    // Tears the worker down and frees it (through the library's free export
    // when it has one), then unloads the library.
    Ze_Result FreeWorker();

    // The worker joins parent's chain; success in any case.
    Ze_Result InitChain(Ze_Worker* parent);
    Ze_Result InitJob(const Ze_WString& first, const Ze_WString& job);
    Ze_Result InitJob(const char16_t* first, const char16_t* job);
    Ze_Result InitJob2(const Ze_WString& first, const Ze_WString& job, const Ze_WString& text, long arg);
    Ze_Result InitJob2(const char16_t* first, const char16_t* job, const char16_t* text, long arg);
    Ze_Result EndJob();
    Ze_Result Run(const Ze_WString& first, const Ze_WString& second);
    Ze_Result Run(const char16_t* first, const char16_t* second);
    void Stop(int how);

    Ze_Worker* GetWorker() const noexcept { return m_worker; }
    int IsInited() const noexcept { return m_worker != nullptr ? 1 : 0; }
    const Ze_WString& GetName() const noexcept { return m_name; }

    long LoadEnvs(const Ze_VariableList* envs);
    const Ze_Variant* GetEnv(const char16_t* name) const;
    Ze_Variant* GetSafeEnv(const char16_t* name);

    long LoadVarList(const Ze_Buffer& buffer, long offset);
    long SaveVarList(Ze_Buffer& buffer, long& length, long offset);
    const Ze_Variant* GetVar(const char16_t* name) const;
    Ze_Variant* GetSafeVar(const char16_t* name);

    long LoadDataset(const Ze_Buffer& buffer, long offset);
    long SaveDataset(const char16_t* name, Ze_Buffer& buffer, long& length, long offset);
    long SaveDataset(long index, Ze_Buffer& buffer, long& length, long offset);
    const Ze_DatasetList* GetDatasetList() const;
    Ze_DatasetList* GetSafeDatasetList();
    const Ze_Dataset* GetDataset(long index) const;
    const Ze_Dataset* GetDataset(const char16_t* name) const;
    Ze_Dataset* GetSafeDataset(long index);
    Ze_Dataset* GetSafeDataset(const char16_t* name);
    long AddDataset(const Ze_WString& name, const Ze_Dataset* dataset);
    long AddDataset(const char16_t* name, const Ze_Dataset* dataset);
    long DeleteDataset(const char16_t* name);
    // The worker's AddDataset, then its writable dataset of that name.
    Ze_Dataset* AddNewDataset(const char16_t* name, const Ze_Dataset* dataset);
    Ze_Dataset* AddNewDataset(const Ze_WString& name, const Ze_Dataset* dataset);

    // Build a default wrapper in given memory, and destroy one in place.
    static void InitWithMemory(Ze_WorkWrapper* p);
    static void FreeWithMemory(Ze_WorkWrapper* p);

    static Ze_WorkWrapperHandler _Ze_WorkWrapperHandler;

private:
    long StoreEnv(const char16_t* name, const Ze_Variant* value) override;
    long StoreEnvText(const char16_t* name, const char16_t* text) override;
    long StoreVar(const char16_t* name, const Ze_Variant* value) override;
    long StoreVarText(const char16_t* name, const char16_t* text) override;

    // Frees a held worker, stores the name and unloads the library.
    void Prepare(const char16_t* name);
    // The worker made by the loaded library, or a result with 0x81240106.
    [[nodiscard]] Ze_Result MakeWorker();
    // Prepare, then loads dll from dir and makes the worker; without a
    // worker afterwards, the result says why.
    // Prepare, then loads dll (updating it from downloadDir) and makes the
    // worker with envs; the result of making it.
    [[nodiscard]] Ze_Result LoadWorker2(const char16_t* dir, const char16_t* dll, const char16_t* name,
                                        const char16_t* downloadDir, long version, Ze_VariableList* envs);
    [[nodiscard]] Ze_Result LoadAndMake(const char16_t* dir, const char16_t* dll, const char16_t* name, long version);
    // call(worker) when a worker is held, else the value given.
    template <class R, class Call>
    R Forward(R without, Call call) const {
        return m_worker != nullptr ? call(*m_worker) : without;
    }

    Ze_WString m_name;
    Ze_Thread m_thread;
    Ze_Module m_module;
    Ze_Worker* m_worker = nullptr;
};

// Unsorted; entries are made empty and filled through GetSafeItem.
class Ze_WorkWrapperList : public Ze_ObjList {
public:
    Ze_WorkWrapperList() noexcept;
    Ze_WorkWrapperList(const Ze_WorkWrapperList&) = delete;
    Ze_WorkWrapperList& operator=(const Ze_WorkWrapperList&) = delete;

    // The wrapper at the index, or a shared empty wrapper when there is none.
    Ze_WorkWrapper& operator[](long index);
    const Ze_WorkWrapper* GetItem(long index) const;
    Ze_WorkWrapper* GetSafeItem(long index);
    // Index of the first wrapper whose name equals name (case ignored), -1.
    long FindService(const char16_t* name, const char16_t* unused) const;
};
