// Choosing and filling the error box's text. The resource text is never
// used as a format: a server's message may hold any characters, and only
// the first "%s" of the resource text stands for it.
#include "error_box_text.h"

#include <array>
#include <utility>

namespace ze_win32 {
namespace {

constexpr unsigned kOtherError = 146;
constexpr unsigned kServerError = 151;
constexpr char16_t kServerErrorText[] = u"%s";
constexpr char16_t kKeepReportText[] = u"&";

constexpr std::array<std::pair<unsigned, unsigned>, 19> kErrorStrings{{
    {0x83b03028, 131},                              // the network connection failed
    {0x83b03043, 132},                              // the gateway server connection failed
    {0x83b04001, 133},                              // the reply was empty
    {0x83b04002, 134},                              // a local file could not be opened
    {0x83b04017, 135},                              // the request stream could not be built
    {0x83b04003, 136},                              // unknown protocol
    {0x83b04018, 137},                              // the reply stream could not be read
    {0x83b04009, 138},                              // the server did not understand the request
    {0x83b04010, 139},                              // the URL was not found
    {0x83b04011, 140},                              // the server does not support the method
    {0x83b04012, 141},                              // unknown server error
    {0x83b04013, 143},                              // service unavailable
    {0x83b04014, 142},                              // request error
    {0x83b04015, 144},                              // server error
    {0x83b03026, 145},                              // error document from the web server
    {0x83b06000, kServerError}, {0x83b03001, 148},  // the XML document could not be loaded
    {0x83b03100, 149},                              // error while running the script
    {0x83b00001, 150},                              // a library could not be loaded
}};

}  // namespace

unsigned ErrorStringId(int code) {
    for (const auto& [errorCode, stringId] : kErrorStrings)
        if (static_cast<int>(errorCode) == code)
            return stringId;
    return kOtherError;
}

Ze_WString OwnErrorString(unsigned id) {
    return Ze_WString(id == kServerError ? kServerErrorText : kKeepReportText);
}

Ze_WString FillFirstPlaceholder(const Ze_WString& text, const Ze_WString& argument) {
    const int at = text.Find(u"%s");
    if (at < 0)
        return text;
    return text.Left(at) + argument + text.Mid(at + 2);
}

Ze_WString ErrorBoxText(const Ze_WString& reportText, const Ze_Message* first, bool traceMode,
                        const StringLoader& loader) {
    if (first == nullptr)
        return reportText;
    const unsigned id = ErrorStringId(first->code);
    Ze_WString resource = loader ? loader(id) : Ze_WString();
    if (resource.IsEmpty())
        resource = OwnErrorString(id);
    if (resource.GetLength() <= 1)
        return reportText;
    const Ze_WString* argument = first->args.GetItem(0);
    const Ze_WString filled = argument != nullptr ? FillFirstPlaceholder(resource, *argument) : resource;
    return traceMode ? reportText + u"\r\n" + filled : filled;
}

}  // namespace ze_win32
