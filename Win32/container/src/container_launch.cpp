// What a form's script may start on the host: programs (ExecProc), shell
// opens of a URL or file (ExecShell, ExecBrowser) and sounds (Play). A
// script comes from a server, so nothing runs through a shell and only
// what the program's launch policy allows starts; every shell open and
// every refusal leaves a debugger line. The program's own links (the About
// box's) go the same way, web links only.
#include "osl/kernel/debug_output.h"
#include "osl/ui/sound.h"
#include "process_start.h"
#include "ze_win32container.h"
#include "ze_win32launchpolicy.h"

namespace {

constexpr int kProcessFailed = static_cast<int>(0x83b01201);

void WriteLaunchLine(const char16_t* what, const Ze_WString& target, const char16_t* outcome) {
    const Ze_WString line = Ze_WString(u"Ze_Win32Container: ") + what + u" \"" + target + u"\" " + outcome + u"\n";
    osl::OutputDebugStringW(line);
}

// A text that starts with '-' would reach the opener as an option.
bool IsOpenableText(const Ze_WString& text) {
    return !text.IsEmpty() && text[0] != u'-';
}

bool IsWebLink(const Ze_WString& text) {
    return text.Left(7).CompareNoCase(u"http://") == 0 || text.Left(8).CompareNoCase(u"https://") == 0;
}

// Hands the text to the shell's opener when the policy allows shell opens.
bool OpenThroughOpener(const Ze_Win32Shell& shell, const Ze_WString& text) {
    const Ze_WString& opener = shell.urlOpener;
    if (opener.IsEmpty()) {
        WriteLaunchLine(u"shell open", text, u"refused: shell opens are not allowed");
        return false;
    }
    if (!IsOpenableText(text)) {
        WriteLaunchLine(u"shell open", text, u"refused: not a URL or file");
        return false;
    }
    const bool started = ze_win32::StartAllowedProgram({opener}, opener, {text});
    WriteLaunchLine(u"shell open", text, started ? u"handed to the opener" : u"failed: the opener did not start");
    return started;
}

}  // namespace

bool Ze_OpenWebLink(const Ze_Win32Shell& shell, const Ze_WString& url) {
    if (IsWebLink(url))
        return OpenThroughOpener(shell, url);
    WriteLaunchLine(u"link", url, u"refused: not an http or https link");
    return false;
}

// The program and its argument are handed over as two words, so quotes in
// the script's text cannot split or join them.
Ze_Result Ze_Win32Container::ExecProc(const Ze_WString& exe, const Ze_WString& command) {
    if (!ze_win32::IsAllowedProgram(GetShell().allowedPrograms, exe))
        WriteLaunchLine(u"ExecProc", exe, u"refused: not an allowed program");
    else if (ze_win32::StartAllowedProgram(GetShell().allowedPrograms, exe, {command}))
        return {};
    else
        WriteLaunchLine(u"ExecProc", exe, u"failed to start");
    Ze_Result result;
    result.AddMsg(kProcessFailed, exe, command);
    return result;
}

// The outcome is not reported to the script.
void Ze_Win32Container::ExecBrowser(const Ze_Variant& url, Ze_Variant&) {
    (void)OpenThroughOpener(GetShell(), url.ToString());
}

void Ze_Win32Container::ExecShell(const Ze_Variant& url, Ze_Variant& ret) {
    ExecBrowser(url, ret);
}

// Sounds are only recorded by the platform layer: nothing is started.
int Ze_Win32Container::Play(const Ze_WString& path) {
    return osl::sndPlaySound(path, osl::SND_ASYNC);
}
