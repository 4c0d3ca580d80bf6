// Start URL checks and the box of a failed start; see ze_start_checks.h.
#include "ze_start_checks.h"

#include <cstdio>
#include <string>

#include "osl/files/device_path.h"
#include "osl/nls/nls.h"
#include "osl/ui/msgbox.h"
#include "ze_adapter_codes.h"
#include "ze_helper_block.h"
#include "ze_msgview.h"

namespace {

// Tests what a start depends on and puts its failures into words. A start URL that cannot be split
// and a device folder that cannot be written are shown in a box at once, while an empty URL and an
// adapter library that did not load come back as a Ze_Result of coded messages. The last two
// functions turn such a result into text and show it.
constexpr int kUrlStringError = ze_MsgCode(0x83B03004);
constexpr int kDefinitionError = ze_MsgCode(0x83B03046);
constexpr int kDefaultAdapterError = ze_MsgCode(0x83B03045);

}  // namespace

Ze_WString StartBaseUrl(const Ze_WString& key, const Ze_WString& startUrl, osl::HWND owner) {
    Ze_WString base;
    Ze_WString name;
    int kind = 0;
    // A result other than 0 means the split worked; only the base is passed on, and the name and
    // kind are dropped.
    if (ZeSplitPath(startUrl, base, name, kind) != 0)
        return base;
    // Joined rather than formatted: an empty key or URL reads as nothing,
    // not as "(null)".
    Ze_WString text = u"wrong ";
    text += key;
    text += u".startXML registry value![";
    text += startUrl;
    text += u"]";
    osl::MessageBoxW(owner, text, kProgramCaption, osl::MB_OK);
    return Ze_WString();
}

Ze_Result CheckStartUrl(const Ze_WString& startUrl) {
    Ze_Result result;
    // A URL that is not empty gives a result without messages. An empty one adds two, the URL
    // error first and then the definition error.
    if (startUrl.IsEmpty()) {
        result.AddMsg(kUrlStringError, u"URL is NULL");
        result.AddMsg(kDefinitionError, u"URL is NULL");
    }
    return result;
}

bool ReportUnwritableDevice(osl::HWND owner) {
    const std::string problem = osl::DeviceRootWriteProblem();
    // An empty problem text means the device folder can be written, so nothing is shown and the
    // answer is false.
    if (problem.empty())
        return false;
    const std::string text = "Settings and downloaded forms are not kept: " + problem +
                             ". Set ZE_DEVICE_ROOT to a folder that can be written.";
    std::fprintf(stderr, "Aldervane: %s\n", text.c_str());
    // The text is built as bytes, and 65001, the UTF-8 code page, has it decoded for the box.
    osl::MessageBoxW(owner, Ze_WString(text.c_str(), static_cast<int>(text.size()), 65001), kProgramCaption,
                     osl::MB_OK);
    return true;
}

Ze_Result AdapterLibraryFailure(const Ze_WString& module, const Ze_WString& folder, const Ze_WString& startUrl) {
    Ze_WString cause = u"The library ";
    cause += module;
    cause += u"U.so could not be loaded from the component folder (-C, else ComponentPath in the settings)";
    Ze_Result result;
    // The messages run from the cause to its effects: the library with its folder, then the
    // adapter, then the definition with the start URL.
    result.AddMsg(ze_ErrWithCause, cause, folder.IsEmpty() ? Ze_WString(u"no folder given") : folder);
    result.AddMsg(kDefaultAdapterError);
    result.AddMsg(kDefinitionError, startUrl);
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
