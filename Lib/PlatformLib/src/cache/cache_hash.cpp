// The hashed file name of a request: seven XOR lanes over the low bytes of
// the text's units and a zero byte, in Base64, percent-encoded so that it
// is a plain file name ('/' and '+' of the alphabet never reach the path).
#include "ze_cachemng.h"

Ze_WString Ze_CacheMng::MakeHashString(const Ze_WString& text) {
    constexpr int kLanes = 7;
    unsigned char digest[kLanes + 1] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    const int length = text.GetLength();
    for (int i = 0; i < length; ++i)
        digest[i % kLanes] ^= static_cast<unsigned char>(text.GetAt(i) & 0xFF);
    for (int i = 0; i < kLanes; ++i)
        if (digest[i] == 0x00)
            digest[i] = 0xFF;
    const Ze_Buffer bytes(digest, sizeof digest);
    const Ze_AString base64 = bytes.EncodeBase64();
    return Ze_WString(static_cast<const char*>(base64), base64.GetLength(), 0).EncodeUrl();
}
