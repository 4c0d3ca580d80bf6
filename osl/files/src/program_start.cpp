// Finds the host program a system name means (the running program's
// directory and the device root for bare names, device paths otherwise) and
// has the kernel start it; host errors become the platform's error numbers.
#include "osl/files/program_start.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_errors_internal.h"
#include "osl/files/device_path.h"
#include "osl/files/path_text.h"
#include "osl/kernel/event_errors.h"
#include "osl/kernel/last_error.h"

namespace osl {
namespace {

bool isExecutableFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string runningProgramDirectory() {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0)
        return {};
    path.resize(static_cast<std::size_t>(n));
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string{} : path.substr(0, slash);
}

// The host path of the program to run, or an error.
DWORD locateProgram(const std::u16string& name, std::string& hostPath) {
    if (name.empty())
        return ERROR_INVALID_PARAMETER;
    if (name.find_first_of(u"\\/") != std::u16string::npos) {
        if (const DWORD error = ResolveDevicePath(name.c_str(), hostPath); error != ERROR_SUCCESS)
            return error;
        return isExecutableFile(hostPath) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    }
    std::string hostName;
    if (!Utf16ToUtf8(name, hostName))
        return ERROR_INVALID_NAME;
    if (const std::string directory = runningProgramDirectory(); !directory.empty()) {
        const std::string entry = FindEntryIgnoringCase(directory, hostName);
        if (!entry.empty() && isExecutableFile(directory + "/" + entry)) {
            hostPath = directory + "/" + entry;
            return ERROR_SUCCESS;
        }
    }
    // In the device root the name is a device path: a link there is only
    // followed while it stays inside the root.
    std::string inRoot;
    if (ResolveDevicePath((u"\\" + name).c_str(), inRoot) == ERROR_SUCCESS && isExecutableFile(inRoot)) {
        hostPath = inRoot;
        return ERROR_SUCCESS;
    }
    return ERROR_FILE_NOT_FOUND;
}

BOOL fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

// Starts program with the argument list (whose first entry is the name the
// program sees).
BOOL spawn(const std::u16string& programName, const std::vector<std::u16string>& arguments, PROCESS_INFORMATION* info) {
    if (info == nullptr || arguments.empty())
        return fail(ERROR_INVALID_PARAMETER);
    *info = PROCESS_INFORMATION{};
    std::string program;
    if (const DWORD error = locateProgram(programName, program); error != ERROR_SUCCESS)
        return fail(error);

    std::vector<std::string> hostArguments(arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (!Utf16ToUtf8(arguments[i], hostArguments[i]))
            return fail(ERROR_INVALID_PARAMETER);
    }
    const int err = StartHostProgram(program, hostArguments, info);
    if (err != 0)
        return fail(err == ENOEXEC ? ERROR_BAD_EXE_FORMAT : FileErrorFromErrno(err, program));
    return TRUE;
}

}  // namespace

BOOL CreateProcessFromArgs(const std::vector<std::u16string>& arguments, PROCESS_INFORMATION* info) {
    if (arguments.empty())
        return fail(ERROR_INVALID_PARAMETER);
    return spawn(arguments.front(), arguments, info);
}

BOOL CreateProcessW(LPCWSTR applicationName, LPCWSTR commandLine, void*, void*, BOOL, DWORD, void* environment,
                    LPCWSTR currentDirectory, const STARTUPINFOW*, PROCESS_INFORMATION* info) {
    if (environment != nullptr || currentDirectory != nullptr)
        return fail(ERROR_NOT_SUPPORTED);
    std::vector<std::u16string> arguments = SplitCommandLine(commandLine);
    if (applicationName == nullptr)
        return CreateProcessFromArgs(arguments, info);
    if (arguments.empty())
        arguments.emplace_back(applicationName);
    return spawn(applicationName, arguments, info);
}

}  // namespace osl
