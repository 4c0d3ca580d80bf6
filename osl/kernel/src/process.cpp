// Started host programs as waitable kernel objects, reaped by a thread of
// their own; the command-line splitting that starting by name relies on.
#include "osl/kernel/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "osl/kernel/event_object.h"
#include "osl/kernel/utf8.h"

// POSIX leaves this declaration to the program; passing it to posix_spawn gives the child this
// process's environment.
extern char** environ;

namespace osl {
namespace {

// A started program: signalled once it has ended and been reaped.
class ProcessObject final : public WaitableObject {
public:
    // Manual reset, so the end stays signalled for every waiter, including those that come later.
    explicit ProcessObject(pid_t pid) : WaitableObject(true), pid_(pid) {}

    pid_t pid() const { return pid_; }

    // Runs on a thread of its own until the program has ended, so that the
    // program is reaped even when nobody waits for it.
    void reap() {
        int status = 0;
        pid_t result;
        // A signal handled on this thread can interrupt waitpid while the program still runs;
        // giving up then would report an end too early.
        do {
            result = ::waitpid(pid_, &status, 0);
        } while (result < 0 && errno == EINTR);
        if (result == pid_) {
            if (WIFEXITED(status)) {
                exitCode_.store(static_cast<DWORD>(WEXITSTATUS(status)));
            } else if (WIFSIGNALED(status)) {
                // A program ended by signal 9 reads as 137.
                exitCode_.store(128 + static_cast<DWORD>(WTERMSIG(status)));
            }
            known_.store(true);
        }
        // Set after the exit code and known_, so a reader that sees ended_ also sees their final
        // values; signal() comes last, so a released waiter no longer reads STILL_ACTIVE.
        ended_.store(true);
        signal();
    }

    // False when the exit code could not be learnt (the program was reaped
    // elsewhere).
    bool exitCode(DWORD& code) const {
        if (!ended_.load()) {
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

BOOL fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

}  // namespace

// Null or blank text gives an empty list. A quote may open inside an argument, so a"b c"d becomes
// the single argument ab cd, and a quote left open runs to the end of the text.
std::vector<std::u16string> SplitCommandLine(LPCWSTR commandLine) {
    std::vector<std::u16string> arguments;
    const std::u16string_view text = TextView(commandLine);
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        if (i >= text.size())
            break;
        std::u16string argument;
        bool quoted = false;
        while (i < text.size() && (quoted || !isBlank(text[i]))) {
            if (text[i] == u'\\') {
                std::size_t run = 0;
                while (i < text.size() && text[i] == u'\\')
                    ++run, ++i;
                // Backslashes are halved only before a quote. Three and a quote give one backslash
                // and a literal quote; two and a quote give one backslash, and the quote is left
                // for the next pass, which toggles quoted.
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
                quoted = !quoted;
                ++i;
            } else {
                argument += text[i++];
            }
        }
        // Pushed even when empty, so a pair of quotes alone passes an empty argument.
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

// Answers 0 or an errno value and leaves turning it into a last error to the caller. info is
// written only on success and must not be null.
int StartHostProgram(const std::string& hostPath, const std::vector<std::string>& hostArguments,
                     PROCESS_INFORMATION* info) {
    // argv needs writable strings, hence the copy; it is complete before pointers are taken, as
    // growing it could move the strings.
    std::vector<std::string> arguments = hostArguments;
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    // posix_spawn returns its error instead of setting errno, and takes hostPath as it stands,
    // without a PATH search.
    const int err = ::posix_spawn(&pid, hostPath.c_str(), nullptr, nullptr, argv.data(), environ);
    if (err != 0)
        return err;

    auto process = std::make_shared<ProcessObject>(pid);
    // The thread's own share keeps the object alive until the program is reaped, even if both
    // handles are closed first.
    std::thread([process] { process->reap(); }).detach();
    HANDLE handle = RegisterKernelObject(process);
    if (handle == nullptr)
        return ENOMEM;
    info->hProcess = handle;
    // A separate table entry for the same object, so closing one handle leaves the other usable.
    info->hThread = DuplicateHandle(handle);
    info->dwProcessId = static_cast<DWORD>(pid);
    info->dwThreadId = static_cast<DWORD>(pid);
    return 0;
}

BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode) {
    auto object = FindKernelObjectOf<ProcessObject>(process);
    if (!object)
        return FALSE;
    if (exitCode == nullptr)
        return fail(ERROR_INVALID_PARAMETER);
    // Fails when waitpid could not collect the program, although the object is signalled as ended.
    if (!object->exitCode(*exitCode))
        return fail(ERROR_GEN_FAILURE);
    return TRUE;
}

}  // namespace osl
