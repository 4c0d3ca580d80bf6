// Ze_FileDialogWin32: one run of the file dialog for its component, over the
// sandbox folder: it lists the folder, shows the open or save dialog (none
// for the type "DIR") and keeps the chosen name and full path.
#pragma once

#include "ze_string.h"

class Ze_FileDialog;

class Ze_FileDialogIO {
public:
    virtual ~Ze_FileDialogIO() = default;
    // 1 when a file was chosen.
    virtual int Run(const Ze_WString& path) = 0;
    virtual Ze_WString GetFileName() = 0;
    // The chosen path below the sandbox ("\My Documents\a.txt").
    virtual Ze_WString GetFilePath() = 0;
};

class Ze_FileDialogWin32 : public Ze_FileDialogIO {
public:
    explicit Ze_FileDialogWin32(Ze_FileDialog* owner) : m_owner(owner) {}
    int Run(const Ze_WString& path) override;
    Ze_WString GetFileName() override { return m_fileName; }
    Ze_WString GetFilePath() override { return m_filePath; }

private:
    Ze_FileDialog* m_owner;
    Ze_WString m_fileName;
    Ze_WString m_filePath;
};
