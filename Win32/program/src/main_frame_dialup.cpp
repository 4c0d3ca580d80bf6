// The main frame's dial-up messages: the settings dialog, starting the
// dial-up program for a waiting worker, and the program's report, which
// always releases that worker when it names the configured entry.
#include <cstdio>
#include <string>

#include "osl/ui/input.h"
#include "osl/ui/msgbox.h"
#include "ze_main_frame_logic.h"
#include "ze_platformglobal.h"
#include "ze_program_profile.h"
#include "ze_thread.h"
#include "ze_win32container.h"

namespace {
struct RasText {
    osl::DWORD code;
    const char16_t* text;
};

// Searched from the top for an exact code; a code without a row gets the generic text of
// Ze_RasResultText.
constexpr RasText kRasTexts[] = {
    {87, u"Invalid or missing parameter.  The -e parameter is required."},
    {607, u"Internal error."},
    {619,
     u"모뎀이 연결 시도후 연결을 끊었습니다.\n전화번호가 잘못 되었거나, 사용자 아이디,패스워드가 정확한지 "
     u"확인해보시기 바람니다."},
    {623, u"Unable to find specified RAS entry."},
    {628, u"Disconnected for an unknow reason."},
    {631, u"The user has disconnected the connection (by pressing the disconnect/cancel button)"},
    {633, u"Port was not available."},
    {666, u"The device is not ready (for PCMCIA modems the device might not be inserted)."},
    {676, u"The modem detected a busy signal."},
    {678, u"No one answered the phone"},
    {679, u"No carrier was detected by the modem."},
    {680, u"No dialtone was detected by the modem (not all modems support this)."},
    {696, u"The system cannot establish another RAS connection"},
    {755, u"The serial device returned indication that power had been turned off."},
    {756,
     u"The serial device returned indication that power had been turned off,and that Carrier Detect was "
     u"currently asserted.  This is an indicationthat we are still in the docking station."},
};

// The entry name of a report, never read past the record's field.
Ze_WString EntryOf(const Ze_RasResultRecord& record) {
    // Copying stops at the first zero or at the end of the field, so a name that fills the whole
    // field without a terminator still becomes a terminated string.
    std::u16string name;
    for (const char16_t unit : record.entryName) {
        if (unit == 0)
            break;
        name.push_back(unit);
    }
    return Ze_WString(name.c_str());
}
}  // namespace

Ze_WString Ze_RasResultText(osl::DWORD error) {
    for (const RasText& known : kRasTexts)
        if (known.code == error)
            return Ze_WString(known.text);
    // A 32-bit code needs at most eight hex digits and the terminator, so it fits. Code 720 ends
    // the text with "ErrorCode=2d0".
    char hex[16];
    (void)std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(error));
    Ze_WString text(u"Ras Connection Unknown error.\n ErrorCode=");
    for (const char* digit = hex; *digit != 0; ++digit)
        text += static_cast<char16_t>(*digit);
    return text;
}

// Lets the user edit the dial-up settings and returns 0 when confirmed, -1 when cancelled. A
// nonzero fromConnect means the frame is in its waiting state: wait cursor and mouse capture are
// given up before the prompt and taken back after it, whichever way it ends.
osl::LRESULT Ze_MainFrameLogic::OnDialupDialog(int fromConnect) {
    Ze_Win32Container* container = m_host.MainContainer();
    Ze_PlatformGlobalMng* application = m_host.Process();
    if (fromConnect != 0) {
        if (container != nullptr)
            (void)container->SetWaitCursor(0);
        (void)osl::ReleaseCapture();
    }
    // Without a process object the prompt still opens, with auto-dial off and an empty entry, but
    // a confirmed answer is then stored nowhere.
    int autoDial = application != nullptr ? application->GetUseAutoDialFlag() : 0;
    Ze_WString entry = application != nullptr ? application->GetRasEntryName() : Ze_WString();
    const bool confirmed = m_prompt.Prompt(m_host.FrameWindow(), autoDial, entry);
    if (confirmed && application != nullptr) {
        application->SetUseAutoDialFlag(autoDial);
        application->SetRasEntryName(entry);
        const Ze_ProgramProfile profile;
        (void)profile.WriteProfileInt(kSharedSettingsSection, u"UseAutoDial", autoDial != 0 ? 1 : 0);
        // The entry name reaches the registry only with auto-dial on. With it off, the running
        // process takes the new name while the stored one stays as it was.
        if (autoDial != 0)
            (void)profile.WriteProfileString(kSharedSettingsSection, u"RasEntryName", entry);
    }
    if (fromConnect != 0) {
        if (container != nullptr)
            (void)container->SetWaitCursor(1);
        (void)osl::SetCapture(m_host.FrameWindow());
    }
    return confirmed ? 0 : -1;
}

// The entry travels as one argument, so quotes in its name cannot split it.
osl::LRESULT Ze_MainFrameLogic::OnAutoDial(Ze_Thread* waiting) {
    // Remembered before the launch, so that OnDialupResult finds the thread to resume when the
    // report comes.
    m_dialThread = waiting;
    Ze_PlatformGlobalMng* process = m_host.Process();
    if (process == nullptr || process->GetUseAutoDialFlag() == 0)
        return 0;
    const std::vector<Ze_WString> arguments{Ze_WString(u"-n"), Ze_WString(u"-m"), Ze_WString(u"-e"),
                                            process->GetRasEntryName()};
    return static_cast<osl::LRESULT>(m_dialler.Launch(arguments));
}

// A connected value of 0 means the dialling failed. The frame comes to the front for every report,
// even one that is then ignored.
void Ze_MainFrameLogic::OnDialupResult(int connected, const Ze_RasResultRecord* record) {
    (void)osl::SetForegroundWindow(m_host.FrameWindow());
    if (record == nullptr)
        return;
    Ze_PlatformGlobalMng* process = m_host.Process();
    const Ze_WString configured = process != nullptr ? process->GetRasEntryName() : Ze_WString();
    // Names are compared without case. A report for another entry leaves m_dialThread in place, so
    // the worker can still be resumed by the matching one.
    if (EntryOf(*record).CompareNoCase(configured) != 0)
        return;
    // The box is shown only while a worker is waiting, and that worker is resumed after the box
    // returns, not before.
    if (connected == 0 && m_dialThread != nullptr) {
        const Ze_WString text = Ze_RasResultText(record->error);
        (void)osl::MessageBox(m_host.FrameWindow(), text, u"", osl::MB_OK);
    }
    if (m_dialThread != nullptr) {
        (void)m_dialThread->ResumeThread();
        // Forgotten once resumed, so a repeated report neither shows the box again nor resumes the
        // same thread twice.
        m_dialThread = nullptr;
    }
}
