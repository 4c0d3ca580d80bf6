// XecureControl: the channel control's six operations with wide texts; a
// failed call is reported and answers empty.
#include "xecure_adp.h"

namespace {
// Each text argument goes to m_channel as a UTF-16 string, and Checked turns the returned status
// and the filled-in answer into the result. While m_channel is unset, nothing is called or
// reported: the text operations answer empty and the numeric ones -1. The reporter and its context
// are passed with each call and not kept.
std::u16string Text(const Ze_WString& text) {
    if (text.IsEmpty())
        return {};
    // The explicit length keeps the copy from stopping at a zero character inside the text.
    return std::u16string(static_cast<const char16_t*>(text), static_cast<std::size_t>(text.GetLength()));
}
Ze_WString Wide(const std::u16string& text) {
    return Ze_WString(text.c_str(), static_cast<int>(text.size()));
}
// An empty answer after a failed status, which is reported.
Ze_WString Checked(osl::HRESULT status, const std::u16string& answer, XecureControl::Reporter report, void* context) {
    // On failure the answer is dropped even if the channel had already written to it, so no
    // partial text gets out. With a null report the empty result is the only sign.
    if (osl::FAILED(status)) {
        if (report != nullptr)
            report(context, status);
        return {};
    }
    return Wide(answer);
}
}  // namespace

Ze_WString XecureControl::BlockEncipher(const Ze_WString& gate, const Ze_WString& path, const Ze_WString& data,
                                        const Ze_WString& method, Reporter report, void* context) {
    if (!m_channel)
        return {};
    std::u16string cipher;
    const osl::HRESULT status = m_channel->BlockEncipher(Text(gate), Text(path), Text(data), Text(method), &cipher);
    return Checked(status, cipher, report, context);
}

Ze_WString XecureControl::BlockDecipher(const Ze_WString& gate, const Ze_WString& cipher, Reporter report,
                                        void* context) {
    if (!m_channel)
        return {};
    std::u16string plain;
    const osl::HRESULT status = m_channel->BlockDecipher(Text(gate), Text(cipher), &plain);
    return Checked(status, plain, report, context);
}

int XecureControl::EndSession(const Ze_WString& gate, Reporter report, void* context) {
    if (!m_channel)
        return -1;
    std::int32_t answer = 0;
    // The answer is returned whatever the status, and Checked serves here for its report alone. A
    // failed call that leaves the answer untouched therefore gives 0, not the -1 of an unset
    // channel.
    const osl::HRESULT status = m_channel->EndSession(Text(gate), &answer);
    (void)Checked(status, {}, report, context);
    return answer;
}

int XecureControl::LastErrorCode(Reporter report, void* context) {
    if (!m_channel)
        return -1;
    std::int32_t code = 0;
    const osl::HRESULT status = m_channel->LastErrorCode(&code);
    (void)Checked(status, {}, report, context);
    return code;
}

Ze_WString XecureControl::LastErrorMessage(Reporter report, void* context) {
    if (!m_channel)
        return {};
    std::u16string message;
    // Checked takes the message by reference and so reads it after LastErrorMessage has filled it.
    // Passed by value, it could be copied while still empty, because C++ leaves the order of
    // argument evaluation open.
    return Checked(m_channel->LastErrorMessage(&message), message, report, context);
}

Ze_WString XecureControl::Sign(const Ze_WString& gate, const Ze_WString& certificate, const Ze_WString& plain,
                               int plainLength, const Ze_WString& signText, Reporter report, void* context) {
    if (!m_channel)
        return {};
    constexpr std::int32_t kSignOption = 3;
    std::u16string signature;
    // plainLength goes through as the caller gave it, for example 7 for "pay 100". It is not
    // derived from the text here, so a caller that changes one has to change the other.
    const osl::HRESULT status = m_channel->Sign(Text(gate), Text(certificate), Text(plain), plainLength, Text(signText),
                                                kSignOption, &signature);
    return Checked(status, signature, report, context);
}
