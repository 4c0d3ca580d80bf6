// Start URL checks and the box of a failed start; see ze_start_checks.h.
#include "ze_start_checks.h"

#include "osl/nls/nls.h"
#include "osl/ui/msgbox.h"
#include "ze_helper_block.h"
#include "ze_msgview.h"

namespace {

constexpr int kUrlStringError = ze_MsgCode(0x83B03004);
constexpr int kDefinitionError = ze_MsgCode(0x83B03046);

}  // namespace

Ze_WString StartBaseUrl(const Ze_WString& key, const Ze_WString& startUrl, osl::HWND owner) {
    Ze_WString base;
    Ze_WString name;
    int kind = 0;
    if (ZeSplitPath(startUrl, base, name, kind) != 0)
        return base;
    Ze_WString text;
    text.Format(u"wrong %s.startXML registry value![%s]", key, startUrl);
    osl::MessageBoxW(owner, text, kProgramCaption, osl::MB_OK);
    return Ze_WString();
}

Ze_Result CheckStartUrl(const Ze_WString& startUrl) {
    Ze_Result result;
    if (startUrl.IsEmpty()) {
        result.AddMsg(kUrlStringError, u"URL is NULL");
        result.AddMsg(kDefinitionError, u"URL is NULL");
    }
    return result;
}

Ze_WString FormatStartFailure(const Ze_Result& result) {
    Ze_WString text;
    Ze_MsgView().GetMsgStr(osl::GetACP(), text, &result, ZE_MSG_CODE_DECIMAL, u',', ZE_MSG_QUOTED, u'"');
    return text;
}

void ShowStartFailure(osl::HWND owner, const Ze_Result& result) {
    osl::MessageBoxW(owner, FormatStartFailure(result), kProgramCaption, osl::MB_OK);
}
