// One plug-in library loaded by directory and module name.
//
// The file is the directory, a separator and the name, with ".so" appended
// when the name has no dot; the directory's entry is matched without regard
// to letter case. A library is kept only when its GetFrameObjectVersion
// answers the version the caller asks for. Copies share the loaded library;
// the last holder unloads it.
//
// The module name must be a plain file name (no separator, no ".."), and a
// library loads only from the directory given: anything else is refused
// without being loaded.
#pragma once

#include "ze_handle.h"
#include "ze_result.h"
#include "ze_string.h"

class Ze_Module {
public:
    Ze_Module() noexcept = default;
    // Shares the loaded library and copies the path.
    Ze_Module(const Ze_Module& other);
    Ze_Module& operator=(const Ze_Module&) = delete;
    virtual ~Ze_Module();

    void* GetHandle() const noexcept { return m_handle.GetHandle(); }
    // The file of the last load attempt, kept after a failure.
    const Ze_WString& GetPath() const noexcept { return m_path; }
    // Holders of the loaded library (0 when none is loaded).
    int GetRefs() const noexcept { return m_handle.GetRefs(); }

    [[nodiscard]] Ze_Result LoadFrameModule(const char16_t* dir, const char16_t* name, int version);
    // The same; when the library fails to load and downloadDir is given, the
    // update installer fetches it and the load is tried once more.
    [[nodiscard]] Ze_Result LoadFrameModule2(const char16_t* dir, const char16_t* name, const char16_t* downloadDir,
                                             int version);
    [[nodiscard]] Ze_Result LoadFrameModule2(const Ze_WString& dir, const Ze_WString& name,
                                             const Ze_WString& downloadDir, int version);
    // Drops this holder's share; the last holder unloads the library.
    Ze_Result FreeFrameModule();

    // A new object of the library's CreateFrameObject (or, without it,
    // CreateFrameObject2); null when neither answers.
    void* CreateFrameObject(const char16_t* typeName, const char16_t* secondName);
    // 1 when the library's FreeFrameObject (or FreeFrameObject2) took the
    // object; 0 when it exports neither, the object being left alone.
    int FreeFrameObject(const char16_t* secondName, void* object);

    // The exported symbol of the loaded library, or null.
    void* GetProcAddress(const char* name) const;

protected:
    [[nodiscard]] Ze_Result Load(int version);
    [[nodiscard]] Ze_Result Load2(const Ze_WString& downloadPath, int version);
    [[nodiscard]] Ze_Result DownLoadNewVersion(const char16_t* localPath, const char16_t* downloadPath);

private:
    // Builds the path; a refusal of dir or name comes back as a failed result.
    [[nodiscard]] Ze_Result PreparePath(const char16_t* dir, const char16_t* name);

    Ze_Handle m_handle;
    Ze_WString m_path;
};
