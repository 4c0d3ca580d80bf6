// The one-function and trace contexts shared by the engine's tests and the
// script runner.
#include "script_host.h"
#include "ze_msgview.h"

#include "ze_exprobjinfo.h"

namespace ze_script_host {

namespace {

// Routes one function name to a virtual CallFunction and leaves other names to Ze_ExprContext. For
// trace that call joins the arguments and passes the line to WriteLine, where run-time errors also
// end when there is a stream; without one they go to the log and errors members.
constexpr int kUtf8CodePage = 65001;

}  // namespace

std::u16string ToU16(const Ze_WString& text) {
    return text.IsEmpty() ? std::u16string() : std::u16string(text, text.GetLength());
}

int FunctionContext::GetMethodType(const Ze_WString& name, Ze_ExprObjInfo& info) {
    if (name.CompareNoCase(m_name) == 0)
        return ZE_OBJ_API;
    return Ze_ExprContext::GetMethodType(name, info);
}

Ze_Result FunctionContext::GetExtFuncValue(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret,
                                           Ze_ExprContext* caller) {
    // This comparison must agree with the one in GetMethodType, or a name reported there as
    // ZE_OBJ_API would end in the base class here.
    if (name.CompareNoCase(m_name) != 0)
        return Ze_ExprContext::GetExtFuncValue(name, args, ret, caller);
    return CallFunction(args, ret);
}

Ze_Result TraceContext::CallFunction(const Ze_VariantList* args, Ze_Variant& /*ret*/) {
    Ze_WString line;
    // A null list means no arguments and gives an empty line; trace(1, 'a') gives "1 a".
    for (int i = 0; args != nullptr && i < args->Count(); ++i) {
        if (i > 0)
            line += u" ";
        line += args->GetItemNN(i).ToString();
    }
    WriteLine(line);
    return Ze_Result();
}

void TraceContext::OnRunTimeError(const Ze_Result& result) {
    if (m_out == nullptr) {
        errors.push_back(result.GetLastCode());
        return;
    }
    char code[16];
    std::snprintf(code, sizeof code, "0x%08x", static_cast<unsigned>(result.GetLastCode()));
    Ze_WString line(u"runtime error: ");
    line += Ze_WString(code, -1, 0);
    // Then the texts of the result's messages in the language of the process
    // code page, all on one line.
    const Ze_MsgView view;
    for (int i = 0; i < result.Count(); ++i) {
        Ze_WString text;
        // Messages that yield no text are left out, without a stray space.
        if (view.GetMsgStr(0, text, result.GetMessageW(i), 0, u',', 0, u'"') == 0 || text.IsEmpty())
            continue;
        // Each unit is replaced singly, so "\r\n" turns into two spaces.
        text.Replace(u'\r', u' ');
        text.Replace(u'\n', u' ');
        line += u" ";
        line += text;
    }
    WriteLine(line);
}

void TraceContext::WriteLine(const Ze_WString& line) {
    if (m_out == nullptr) {
        log += ToU16(line);
        log += u'\n';
        return;
    }
    const Ze_AString utf8(line, line.GetLength(), kUtf8CodePage);
    if (!utf8.IsEmpty())
        std::fputs(utf8, m_out);
    // Written for an empty line as well, so each call gives one line.
    std::fputc('\n', m_out);
}

}  // namespace ze_script_host
