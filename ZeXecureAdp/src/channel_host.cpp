// The channel's host: the gate over the HTTP library, the user through a
// message box and the PIN dialog.
#include "channel_host.h"

#include "osl/ui/msgbox.h"
#include "pin_dialog.h"
#include "ze_httpset.h"

bool XecureChannelHost::PostToGate(const std::string& gate, const std::string& path, const std::string& body,
                                   std::string& reply) {
    Ze_HttpSet exchange(0);
    Ze_HttpSend& request = exchange.Request();
    request.SetDefault();
    request.SetContentsType(u"application/x-www-form-urlencoded");
    const std::string url = "http://" + gate + path;
    if (request.ParseUrl(Ze_WString(url.c_str(), -1, 0)) < 0)
        return false;
    request.SetContents(reinterpret_cast<const unsigned char*>(body.data()), static_cast<long>(body.size()));
    if (exchange.HttpCall(u"POST", m_timeout, nullptr, u"", 0, m_retry) != 0 ||
        exchange.Response().GetReturnCode() != 200)
        return false;
    const Ze_Buffer& contents = exchange.Response().GetContents();
    reply.assign(reinterpret_cast<const char*>(contents.GetPtr(0)), static_cast<std::size_t>(contents.GetLength()));
    return true;
}

// The box names the key file and the text; No is the default answer.
bool XecureChannelHost::ConsentToSign(const std::u16string& signer, const std::u16string& text) {
    const std::u16string question = u"Sign with " + signer + u"?\n" + text;
    return osl::MessageBox(nullptr, question.c_str(), u"Signature",
                           osl::MB_YESNO | osl::MB_ICONQUESTION | osl::MB_DEFBUTTON2) == osl::IDYES;
}

bool XecureChannelHost::AskPin(const std::u16string& signer, std::u16string& pin) {
    return AskPinOfKey(signer, pin);
}
