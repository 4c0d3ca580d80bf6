/*
 * Starts host programs, follows them to their end and answers their exit codes through kernel
 * handles. The program name is resolved to a host path, the arguments are turned into UTF-8, and
 * posix_spawn runs the file directly. The started program's object is shared by the handle table
 * and a detached thread, which reaps the program, stores its exit code and then signals the
 * object. A caller whose wait succeeded can therefore read the final code.
 */
#include "osl/kernel/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "osl/files/device_path.h"
#include "osl/files/file_errors.h"
#include "osl/files/path_text.h"
#include "osl/kernel/event_object.h"

extern char** environ;

namespace osl {
namespace {

// A started program: signalled once it has ended and been reaped.
class ProcessObject final : public WaitableObject {
public:
    // Manual reset: once the program has ended the object stays signalled, so later waits pass at
    // once too.
    explicit ProcessObject(pid_t pid) : WaitableObject(true), pid_(pid) {}

    pid_t pid() const { return pid_; }

    // Runs on a thread of its own until the program has ended, so that the
    // program is reaped even when nobody waits for it.
    void reap() {
        int status = 0;
        pid_t result;
        // A signal handler can interrupt waitpid before the program ends; without the retry the
        // program would be taken as ended while it still runs.
        do {
            result = ::waitpid(pid_, &status, 0);
        } while (result < 0 && errno == EINTR);
        if (result == pid_) {
            if (WIFEXITED(status)) {
                exitCode_.store(static_cast<DWORD>(WEXITSTATUS(status)));
            } else if (WIFSIGNALED(status)) {
                // A program killed by signal 9 reads as 137.
                exitCode_.store(128 + static_cast<DWORD>(WTERMSIG(status)));
            }
            known_.store(true);
        }
        // Set after exitCode_ and known_, so a reader that sees ended_ true sees their final
        // values. The signal comes last, or a released waiter could still read STILL_ACTIVE.
        ended_.store(true);
        signal();
    }

    // False when the exit code could not be learnt (the program was reaped
    // elsewhere).
    bool exitCode(DWORD& code) const {
        if (!ended_.load()) {
            // Cannot be mistaken for a real code: an exit status has eight bits, at most 255, and
            // STILL_ACTIVE is 259.
            code = STILL_ACTIVE;
            return true;
        }
        code = exitCode_.load();
        return known_.load();
    }

private:
    const pid_t pid_;
    std::atomic<bool> ended_{false};
    std::atomic<bool> known_{false};
    std::atomic<DWORD> exitCode_{0};
};

// Accepts any regular file, following links; execute permission is not looked at here but left to
// posix_spawn.
bool isExecutableFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string runningProgramDirectory() {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0) return {};
    // readlink writes no terminator, so the length it returned sets the end of the text.
    path.resize(static_cast<std::size_t>(n));
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string{} : path.substr(0, slash);
}

// The host path of the program to run, or an error.
DWORD locateProgram(const std::u16string& name, std::string& hostPath) {
    if (name.empty()) return ERROR_INVALID_PARAMETER;
    // A name with a separator is a path: it is resolved once and not searched for in the program's
    // directory.
    if (name.find_first_of(u"\\/") != std::u16string::npos) {
        if (const DWORD error = ResolveDevicePath(name.c_str(), hostPath); error != ERROR_SUCCESS) return error;
        return isExecutableFile(hostPath) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    }
    std::string hostName;
    if (!Utf16ToUtf8(name, hostName)) return ERROR_INVALID_NAME;
    // The running program's own directory comes first, so a file there wins over one of the same
    // name in the device root.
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

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

std::vector<std::u16string> SplitCommandLine(LPCWSTR commandLine) {
    std::vector<std::u16string> arguments;
    const std::u16string_view text = TextView(commandLine);
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && isBlank(text[i])) ++i;
        if (i >= text.size()) break;
        std::u16string argument;
        bool quoted = false;
        while (i < text.size() && (quoted || !isBlank(text[i]))) {
            if (text[i] == u'\\') {
                std::size_t run = 0;
                while (i < text.size() && text[i] == u'\\') ++run, ++i;
                // Three backslashes and a quote give one backslash and a literal quote, which is
                // consumed here. Two give one backslash and leave the quote to the next round,
                // where it groups.
                if (i < text.size() && text[i] == u'"') {
                    argument.append(run / 2, u'\\');
                    if (run % 2 == 1) {
                        argument += u'"';
                        ++i;
                    }
                } else {
                    argument.append(run, u'\\');
                }
            } else if (text[i] == u'"') {
                // A quote does not end the argument: ab"c d"e becomes abc de, and a lone "" gives
                // an empty argument. An unclosed quote runs to the end of the text.
                quoted = !quoted;
                ++i;
            } else {
                argument += text[i++];
            }
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

namespace {

// Starts program with the argument list (whose first entry is the name the
// program sees).
BOOL spawn(const std::u16string& programName, const std::vector<std::u16string>& arguments,
           PROCESS_INFORMATION* info) {
    if (info == nullptr || arguments.empty()) return fail(ERROR_INVALID_PARAMETER);
    *info = PROCESS_INFORMATION{};
    std::string program;
    if (const DWORD error = locateProgram(programName, program); error != ERROR_SUCCESS) return fail(error);

    std::vector<std::string> hostArguments(arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (!Utf16ToUtf8(arguments[i], hostArguments[i])) return fail(ERROR_INVALID_PARAMETER);
    }
    std::vector<char*> argv;
    // argv points into the strings of hostArguments, so that vector must stay unchanged until
    // posix_spawn has returned.
    for (auto& argument : hostArguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    // posix_spawn returns its error number instead of setting errno, and it does not search PATH.
    const int err = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (err != 0) return fail(err == ENOEXEC ? ERROR_BAD_EXE_FORMAT : FileErrorFromErrno(err, program));

    auto process = std::make_shared<ProcessObject>(pid);
    // The thread holds its own reference, so the object outlives handles that are closed while the
    // program runs.
    std::thread([process] { process->reap(); }).detach();
    HANDLE handle = RegisterKernelObject(process);
    if (handle == nullptr) return FALSE;
    info->hProcess = handle;
    info->hThread = DuplicateHandle(handle);
    info->dwProcessId = static_cast<DWORD>(pid);
    info->dwThreadId = static_cast<DWORD>(pid);
    return TRUE;
}

}  // namespace

BOOL CreateProcessFromArgs(const std::vector<std::u16string>& arguments, PROCESS_INFORMATION* info) {
    if (arguments.empty()) return fail(ERROR_INVALID_PARAMETER);
    return spawn(arguments.front(), arguments, info);
}

BOOL CreateProcessW(LPCWSTR applicationName, LPCWSTR commandLine, void*, void*, BOOL, DWORD, void* environment,
                    LPCWSTR currentDirectory, const STARTUPINFOW*, PROCESS_INFORMATION* info) {
    // The child gets this process's environment and working directory, so a request for others is
    // refused rather than ignored.
    if (environment != nullptr || currentDirectory != nullptr) return fail(ERROR_NOT_SUPPORTED);
    std::vector<std::u16string> arguments = SplitCommandLine(commandLine);
    if (applicationName == nullptr) return CreateProcessFromArgs(arguments, info);
    // applicationName picks the file to run, while the first word of the command line is the name
    // the program sees. With an empty command line applicationName serves as both, since spawn
    // refuses an empty list.
    if (arguments.empty()) arguments.emplace_back(applicationName);
    return spawn(applicationName, arguments, info);
}

BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode) {
    auto object = FindKernelObjectOf<ProcessObject>(process);
    if (!object) return FALSE;
    if (exitCode == nullptr) return fail(ERROR_INVALID_PARAMETER);
    if (!object->exitCode(*exitCode)) return fail(ERROR_GEN_FAILURE);
    return TRUE;
}

}  // namespace osl
