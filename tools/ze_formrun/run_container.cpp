// The form runner's container: trace lines, printed error reports and
// timers counted as pending work of the display.
#include "run_container.h"

#include <string>

#include "osl/display/display.h"
#include "ze_codepage.h"
#include "ze_exprobjinfo.h"

namespace ze_formrun {
namespace {
constexpr char16_t kTrace[] = u"trace";
constexpr char16_t kReplay[] = u"replay";
constexpr char16_t kReplaying[] = u"replaying";
constexpr int kUtf8CodePage = 65001;

std::string Utf8(const Ze_WString& text) {
    const Ze_AString bytes(text, -1, kUtf8CodePage);
    const char* p = bytes;
    return p != nullptr ? std::string(p) : std::string();
}

std::string Hex(int code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(code));
    return text;
}
}  // namespace

RunContainer::~RunContainer() {
    for (std::size_t i = 0; i < m_timers.size(); ++i)
        osl::display::EndPendingWork();
}

namespace {
Ze_Result Trace(RunContainer& container, const Ze_VariantList* args) {
    Ze_WString line;
    for (int i = 0; args != nullptr && i < args->Count(); ++i) {
        if (i > 0)
            line += u" ";
        line += args->GetItemNN(i).ToString();
    }
    // As the built-in's trace line shows an empty text.
    container.WriteLine(line.IsEmpty() ? Ze_WString(u"(null)") : line);
    return {};
}

// Plays its arguments, one line each, as a replay file (see
// osl/display/replay.h) through the display's input, as a user's taps and
// keys, after the input still to be played. 1 once started; 0, with the
// parser's message printed, for a bad line.
Ze_Result Replay(RunContainer& container, const Ze_VariantList* args, Ze_Variant& ret) {
    Ze_WString text;
    for (int i = 0; args != nullptr && i < args->Count(); ++i)
        text += args->GetItemNN(i).ToString() + u"\n";
    std::string error;
    const bool started = osl::display::StartReplay(Utf8(text), &error);
    if (!started)
        container.WriteLine(Ze_WString(u"replay refused: ") + Ze_WString(error.c_str(), -1, kUtf8CodePage));
    ret = started ? 1 : 0;
    return {};
}

// 1 while replayed input is still to be played (held back or due), else 0:
// a form waits on it before it reads what the input did.
Ze_Result Replaying(Ze_Variant& ret) {
    ret = osl::display::IsReplayDone() ? 0 : 1;
    return {};
}
}  // namespace

int RunContainer::GetMethodType(const Ze_WString& name, Ze_ExprObjInfo& info) {
    // Bound to this container, so that the sub-forms it hosts print
    // through it as well.
    if (name.CompareNoCase(kTrace) == 0 || name.CompareNoCase(kReplay) == 0 || name.CompareNoCase(kReplaying) == 0) {
        info.SetApiFunc(this, name, nullptr);
        return ZE_OBJ_API;
    }
    return Ze_Win32Container::GetMethodType(name, info);
}

Ze_Result RunContainer::GetExtFuncValue(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret,
                                        Ze_ExprContext* caller) {
    if (name.CompareNoCase(kTrace) == 0)
        return Trace(*this, args);
    if (name.CompareNoCase(kReplay) == 0)
        return Replay(*this, args, ret);
    if (name.CompareNoCase(kReplaying) == 0)
        return Replaying(ret);
    return Ze_Win32Container::GetExtFuncValue(name, args, ret, caller);
}

// "error SOURCE: CODE..." with every message's code, then the report goes
// on to the form's OnError, the debugger output or the error box.
void RunContainer::FireOnError(tag_ZE_ERRORMSG* report) {
    if (report != nullptr)
        PrintResult(Utf8(report->source).c_str(), report->result);
    Ze_Win32Container::FireOnError(report);
}

int RunContainer::SetTimer(const Ze_Variant& id, const Ze_Variant& elapse) {
    const int made = Ze_Win32Container::SetTimer(id, elapse);
    if (made != 0 && m_timers.insert(id.ToInteger()).second)
        osl::display::BeginPendingWork();
    return made;
}

int RunContainer::KillTimer(const Ze_Variant& id) {
    if (m_timers.erase(id.ToInteger()) > 0)
        osl::display::EndPendingWork();
    return Ze_Win32Container::KillTimer(id);
}

void RunContainer::PrintResult(const char* source, const Ze_Result& result) {
    std::fprintf(m_out, "error %s:", source);
    for (int i = 0; i < result.Count(); ++i)
        std::fprintf(m_out, " %s", Hex(result[i].code).c_str());
    std::fputc('\n', m_out);
    std::fflush(m_out);
}

void RunContainer::WriteLine(const Ze_WString& line) {
    std::fprintf(m_out, "%s\n", Utf8(line).c_str());
    std::fflush(m_out);
    std::fflush(m_out);
}

}  // namespace ze_formrun
