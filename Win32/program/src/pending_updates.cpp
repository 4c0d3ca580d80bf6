// Pending updates of the ExecPath folder; see ze_pending_updates.h.
#include "ze_pending_updates.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include "osl/files/device_path.h"
#include "osl/files/directory.h"
#include "osl/files/file.h"
#include "osl/kernel/event_errors.h"
#include "osl/ui/msgbox.h"

namespace {

// Moves each plain file of the ExecPath folder whose name begins with an underscore to the same
// name without it; a name ending in dll goes to the system folder, the others stay in their
// folder. The names are all gathered before the first move, so the renames do not disturb a
// running search. A move that fails is shown in a box and the loop goes on, and the result counts
// only the moves that succeeded.
constexpr char16_t kSystemFolder[] = u"\\Windows\\";

// The names the folder lists, in listing order, "." and ".." left out.
std::vector<Ze_WString> ListNames(const Ze_WString& folder) {
    std::vector<Ze_WString> names;
    osl::WIN32_FIND_DATAW found;
    const osl::HANDLE search = osl::FindFirstFileW(folder + u"*", &found);
    if (search == osl::INVALID_HANDLE_VALUE)
        return names;
    do {
        if ((found.dwFileAttributes & osl::FILE_ATTRIBUTE_DIRECTORY) == 0)
            names.emplace_back(found.cFileName);
    } while (osl::FindNextFileW(search, &found));
    osl::FindClose(search);
    return names;
}

// A plain file itself, not a link, folder or device.
bool IsRegularFile(const Ze_WString& devicePath) {
    std::string host;
    struct stat status {};
    // Both the path resolution and lstat leave a link at the end of the path unfollowed, so a link
    // to a plain file is refused too.
    return osl::ResolveDevicePath(devicePath, host, osl::FinalLink::keep) == osl::ERROR_SUCCESS &&
           ::lstat(host.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool EndsInDll(const Ze_WString& name) {
    return name.GetLength() >= 3 && name.Right(3).CompareNoCase(u"dll") == 0;
}

void ShowMoveFailure(osl::HWND owner, const Ze_WString& source, const Ze_WString& destination) {
    Ze_WString text = source;
    text += u"을 ";
    text += destination;
    text += u"로 Rename하는 도중 실패하였습니다.";
    osl::MessageBoxW(owner, text, u"MoveFile Error", osl::MB_OK);
}

}  // namespace

int InstallPendingUpdates(const Ze_ProgramProfile& profile, osl::HWND owner) {
    Ze_WString folder;
    if (profile.ReadRegString(u"ExecPath", folder) != osl::ERROR_SUCCESS)
        return 0;
    // The empty test must come first, as it guards the index of the last character; an empty
    // ExecPath becomes "\", the root folder.
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] != u'\\')
        folder += u"\\";
    int moved = 0;
    for (const Ze_WString& name : ListNames(folder)) {
        if (name[0] != u'_')
            continue;
        const Ze_WString source = folder + name;
        if (!IsRegularFile(source))
            continue;
        // With the folder \app\, _a.DLL goes to \Windows\a.DLL and _a.txt to \app\a.txt; a file
        // already there is replaced.
        const Ze_WString destination = (EndsInDll(name) ? Ze_WString(kSystemFolder) : folder) + name.Mid(1);
        if (osl::MoveFileExW(source, destination, osl::MOVEFILE_REPLACE_EXISTING))
            ++moved;
        else
            ShowMoveFailure(owner, source, destination);
    }
    return moved;
}
