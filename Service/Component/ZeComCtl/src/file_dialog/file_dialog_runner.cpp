// One run of the file dialog; see file_dialog_runner.h.
#include "file_dialog/file_dialog_runner.h"

#include <string>
#include <vector>

#include "file_dialog/file_dialog.h"
#include "osl/controls/file_dialog.h"
#include "osl/files/directory.h"
#include "osl/files/sandbox_path.h"
#include "osl/kernel/event_errors.h"
#include "shared/file_sandbox.h"

namespace {

// An empty Ze_WString holds no buffer at all.
std::u16string TextOf(const Ze_WString& text) {
    // The length goes in explicitly, so the copy doesn't depend on a terminator and an empty text
    // gives an empty string.
    return std::u16string(std::u16string_view(text, static_cast<std::size_t>(text.GetLength())));
}

// The names in the sandbox folder; none when it cannot be listed.
std::vector<std::u16string> SandboxEntries() {
    std::vector<std::u16string> names;
    const Ze_WString sandbox = ZeFileSandboxFolder();
    std::u16string folder;
    // The pattern goes through the sandbox check together with the folder, and folder receives the
    // search path. If that fails, the list stays empty and the dialog can still open.
    if (osl::ConfineToSandbox(std::u16string_view(sandbox, sandbox.GetLength()), u"*", folder) != osl::ERROR_SUCCESS)
        return names;
    osl::WIN32_FIND_DATAW data{};
    const osl::HANDLE search = osl::FindFirstFileW(folder.c_str(), &data);
    if (search == osl::INVALID_HANDLE_VALUE)
        return names;
    // FindFirstFileW has already filled data with the first entry, so the name is stored before
    // FindNextFileW overwrites it.
    do {
        names.emplace_back(data.cFileName);
    } while (osl::FindNextFileW(search, &data));
    osl::FindClose(search);
    return names;
}

}  // namespace

// The argument is ignored. Both results are emptied first, so a "DIR" run or a cancelled dialog
// returns 0 without leaving the previous choice behind.
int Ze_FileDialogWin32::Run(const Ze_WString&) {
    m_fileName.Empty();
    m_filePath.Empty();
    const Ze_WString& type = m_owner->GetDialogType();
    if (type.CompareNoCase(u"DIR") == 0)
        return 0;
    osl::OPENFILENAMEW ofn;
    ofn.filter = TextOf(m_owner->GetFilter());
    ofn.file = TextOf(m_owner->GetFileName());
    ofn.initialDir = TextOf(ZeFileSandboxFolder());
    ofn.entries = SandboxEntries();
    ofn.flags = osl::OFN_OVERWRITEPROMPT | osl::OFN_HIDEREADONLY | osl::OFN_LONGNAMES;
    // Case doesn't matter here, and any type other than "OPEN" that gets this far shows the save
    // dialog.
    const bool open = type.CompareNoCase(u"OPEN") == 0;
    const osl::BOOL chosen = open ? osl::GetOpenFileNameW(&ofn) : osl::GetSaveFileNameW(&ofn);
    if (!chosen)
        return 0;
    m_fileName = Ze_WString(ofn.fileTitle.c_str());
    m_filePath = Ze_WString(ofn.file.c_str());
    return 1;
}
