// Ze_FileDialog: the file dialog of a form, a component without a window.
// Open runs a modal open or save dialog over the sandbox folder
// (file_sandbox.h) and hands the chosen file back as FileName (the name with
// its extension) and FilePath (its folder, without a trailing "\"). Each
// run is done by a fresh runner (file_dialog_runner.h).
#pragma once

#include <memory>

#include "file_dialog/file_dialog_runner.h"
#include "ze_componentimpl.h"

class Ze_FileDialog : public Ze_ComponentImpl<Ze_FileDialog> {
public:
    Ze_FileDialog();
    ~Ze_FileDialog() override;

    Ze_Result OnDefaultProperty() override;
    Ze_Result CreateNativeWindow(int controlId, osl::HWND& window) override;
    Ze_Result SetPropertyById(int id, const Ze_VariantList* args, const Ze_Variant& value) override;
    Ze_Result GetPropertyById(int id, const Ze_VariantList* args, Ze_Variant& out) override;
    Ze_Result CallMethodById(int id, const Ze_VariantList* args, Ze_Variant* ret) override;

    const Ze_WString& GetDialogType() const noexcept { return m_type; }
    const Ze_WString& GetFilter() const noexcept { return m_filter; }
    const Ze_WString& GetFileName() const noexcept { return m_fileName; }

private:
    int Open();
    Ze_WString* FieldOf(int id);

    Ze_WString m_fileName;
    Ze_WString m_filePath;
    Ze_WString m_filter;
    Ze_WString m_type;
    std::unique_ptr<Ze_FileDialogIO> m_runner;
};
