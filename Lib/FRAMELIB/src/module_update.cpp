// The update route: a library that fails to load is fetched by the update
// installer program and loaded once more.
#include <string>
#include <vector>

#include "module_path.h"
#include "osl/files/program_start.h"
#include "osl/kernel/event.h"
#include "ze_framecodes.h"
#include "ze_module.h"
#include "ze_util.h"

namespace {

// Gives a module load a second chance: when the first attempt fails, a separate installer program
// is run with the local and the download path, and the load is repeated from the same local path.
// LoadFrameModule2 checks the names and chooses between this route and the plain load, Load2 keeps
// the sequence, and DownLoadNewVersion starts the program and waits for it. On this route the
// caller gets the result of a load, not that of the installer.
constexpr char16_t kInstallerProgram[] = u"zeinstlr.exe";
constexpr char16_t kInstallerSourceWord[] = u"WEB";

// The installer's command line as text, for the debugger.
Ze_WString CommandLineText(const std::vector<std::u16string>& arguments) {
    Ze_WString text(arguments[0].c_str());
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        // The first and last words are fixed and hold no blanks, so only the paths between them
        // are quoted, as in zeinstlr.exe "a" "b" WEB.
        const bool quoted = i < arguments.size() - 1;
        text += u' ';
        if (quoted)
            text += u'"';
        text += arguments[i].c_str();
        if (quoted)
            text += u'"';
    }
    return text;
}

// A std::u16string must not be built from a null pointer. An empty string also keeps the later
// arguments in their positions.
std::u16string Text(const char16_t* text) {
    return text == nullptr ? std::u16string() : std::u16string(text);
}

}  // namespace

Ze_Result Ze_Module::LoadFrameModule2(const char16_t* dir, const char16_t* name, const char16_t* downloadDir,
                                      int version) {
    if (GetHandle() != nullptr)
        FreeFrameModule();
    Ze_Result refused = PreparePath(dir, name);
    if (refused.GetLastCode() != 0)
        return refused;
    // Without a download directory there is nothing to fetch from, so the library gets a single
    // plain load.
    if (downloadDir != nullptr && *downloadDir != 0) {
        return Load2(ze_frame::ModuleFilePath(downloadDir, name), version);
    }
    return Load(version);
}

Ze_Result Ze_Module::LoadFrameModule2(const Ze_WString& dir, const Ze_WString& name, const Ze_WString& downloadDir,
                                      int version) {
    return LoadFrameModule2(static_cast<const char16_t*>(dir), static_cast<const char16_t*>(name),
                            static_cast<const char16_t*>(downloadDir), version);
}

Ze_Result Ze_Module::Load2(const Ze_WString& downloadPath, int version) {
    // A wrong or missing version counts as a failure here too, so an outdated library leads to the
    // installer just as an absent one does. Load has let go of the library by then, so this object
    // does not hold the file while the installer runs.
    Ze_Result first = Load(version);
    if (first.GetLastCode() == 0)
        return first;
    const Ze_WString failedPath = m_path;
    // Whether the update helped shows in the second load.
    static_cast<void>(DownLoadNewVersion(failedPath, downloadPath));
    return Load(version);
}

Ze_Result Ze_Module::DownLoadNewVersion(const char16_t* localPath, const char16_t* downloadPath) {
    const std::vector<std::u16string> arguments = {kInstallerProgram, Text(localPath), Text(downloadPath),
                                                   kInstallerSourceWord};
    ZeDebugMsg2(__FILE__, __LINE__);
    ZeDebugMsg(u"\nCreateProc = %s", CommandLineText(arguments));

    Ze_Result result;
    osl::PROCESS_INFORMATION process;
    if (!osl::CreateProcessFromArgs(arguments, &process)) {
        result.AddMsg(ZE_FRAME_INSTALLER_START);
        result.AddMsg(ZE_FRAME_DOWNLOAD_FAILED);
        return result;
    }
    osl::DWORD exitCode = 0;
    if (osl::WaitForSingleObject(process.hProcess, osl::INFINITE) == osl::WAIT_OBJECT_0) {
        // Any value but zero would do: an exit code that cannot be read must count as a failed
        // installation.
        if (!osl::GetExitCodeProcess(process.hProcess, &exitCode))
            exitCode = static_cast<osl::DWORD>(-2);
    }
    // Both handles were opened by the process start and are closed whatever the exit code, before
    // it is judged.
    osl::CloseHandle(process.hProcess);
    osl::CloseHandle(process.hThread);
    if (exitCode != 0) {
        result.AddMsg(ZE_FRAME_INSTALLER_EXIT);
        result.AddMsg(ZE_FRAME_DOWNLOAD_FAILED);
    }
    return result;
}
