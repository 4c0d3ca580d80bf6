// Ze_ComFile: the file object of a form, a component without a window that
// gives scripts one file (FileName) to open, read, write and seek, and file
// operations by path. Every path is a path inside the sandbox folder (see
// com_file_native.h); every method answers through its return value.
#pragma once

#include <memory>

#include "com_file/com_file_io.h"
#include "ze_componentimpl.h"

class Ze_ComFile : public Ze_ComponentImpl<Ze_ComFile> {
public:
    Ze_ComFile();
    ~Ze_ComFile() override;

    Ze_Result OnDefaultProperty() override;
    Ze_Result CreateNativeWindow(int controlId, osl::HWND& window) override;
    Ze_Result DestroyNativeWindow() override { return {}; }
    Ze_Result SetPropertyById(int id, const Ze_VariantList* args, const Ze_Variant& value) override;
    Ze_Result GetPropertyById(int id, const Ze_VariantList* args, Ze_Variant& out) override;
    Ze_Result CallMethodById(int id, const Ze_VariantList* args, Ze_Variant* ret) override;

    const Ze_WString& GetFileName() const noexcept { return m_fileName; }

private:
    void CloseFile();
    Ze_Result CallWithNative(int id, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result CallOnPath(int id, const Ze_VariantList* args, Ze_Variant& ret);

    Ze_WString m_fileName;
    std::unique_ptr<Ze_ComFileIO> m_native;
};
