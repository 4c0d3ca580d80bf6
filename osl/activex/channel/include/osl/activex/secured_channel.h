// The secured channel control: per gate address a session opened by an
// authenticated key exchange, blocks enciphered and deciphered with the
// session's keys, detached signatures with a PIN-protected key the user
// consents to use. The wire format is described in tools/xgate/WIRE.md.
//
// The control reaches the gate and the user through the host its owner
// gives it (ISecuredChannelSetup): the host carries the handshake and the
// end of a session over HTTP, asks consent and the PIN on the user-interface
// thread. Failures answer an empty text; the calling thread's last error
// code and URL-encoded message then say why (codes below). No key, PIN or
// plain text is ever written anywhere.
//
// Settings: ZE_XGATE_CA_FILE names the PEM file of the certificates a gate's
// chain must lead to (no gate is trusted without it); ZE_XGATE_SESSION_SECONDS
// limits a session's life (default 600).
#pragma once

#include <cstdint>
#include <string>

#include "osl/activex/com.h"

namespace osl {

inline constexpr CLSID CLSID_SecuredChannel = MakeGuid("{C60AEA01-2EA7-490C-A93B-79613AFD5355}");
inline constexpr IID IID_ISecuredChannel = MakeGuid("{090C4A91-B7C7-4872-9B8D-AE5A8351A4C5}");
inline constexpr IID IID_ISecuredChannelSetup = MakeGuid("{5E3C1A52-8F0B-4E61-9D2A-7B14C6E0F391}");

// Last error codes of the channel.
enum SecuredChannelError : std::int32_t {
    XG_OK = 0,
    XG_E_NO_HOST = 1001,           // no host to reach the gate through
    XG_E_GATE_UNREACHABLE = 1002,  // the handshake or end-session call failed
    XG_E_HANDSHAKE_FORMAT = 1003,  // the gate's answer is malformed
    XG_E_CERT_UNTRUSTED = 1004,    // chain, trust anchor or dates refused
    XG_E_CERT_NAME = 1005,         // the certificate does not name the gate
    XG_E_HANDSHAKE_SIGNATURE = 1006,
    XG_E_NO_SESSION = 1010,  // no session, or it expired
    XG_E_BLOCK_FORMAT = 1011,
    XG_E_BLOCK_TOO_LARGE = 1012,
    XG_E_BLOCK_REPLAYED = 1013,  // counter not above the last one seen
    XG_E_BLOCK_TAMPERED = 1014,  // authentication tag refused
    XG_E_CRYPTO = 1015,          // the cipher library failed
    XG_E_SIGN_REFUSED = 1020,    // the user did not consent, or gave no PIN
    XG_E_SIGN_PIN = 1021,        // the PIN does not open the key file
    XG_E_SIGN_KEY_FILE = 1022,   // no such key file below the device root
    XG_E_SIGN_FAILED = 1023,
};

// The largest block a session enciphers or deciphers, in plain bytes.
inline constexpr std::size_t kMaxBlockBytes = 8u << 20;

// What the channel's owner supplies: the road to the gate and the user.
class SecuredChannelHost {
public:
    // POSTs body to "http://" + gate + path; true with the reply body when
    // the gate answered 200.
    virtual bool PostToGate(const std::string& gate, const std::string& path, const std::string& body,
                            std::string& reply) = 0;
    // On the user-interface thread: true when the user agrees that signer
    // signs text.
    virtual bool ConsentToSign(const std::u16string& signer, const std::u16string& text) = 0;
    // On the user-interface thread: the PIN of signer's key; false when the
    // user gives none.
    virtual bool AskPin(const std::u16string& signer, std::u16string& pin) = 0;

protected:
    ~SecuredChannelHost() = default;
};

// The six operations of the control.
class ISecuredChannel : public IDispatch {
public:
    virtual HRESULT BlockDecipher(const std::u16string& gate, const std::u16string& cipher, std::u16string* plain) = 0;
    virtual HRESULT EndSession(const std::u16string& gate, std::int32_t* answer) = 0;
    virtual HRESULT LastErrorCode(std::int32_t* code) = 0;
    virtual HRESULT LastErrorMessage(std::u16string* message) = 0;
    // A detached CMS signature (Base64) of plain with the key of the
    // PKCS#12 file at the device path certificate. plainLength and option
    // are accepted as callers pass them; the whole of plain is signed.
    virtual HRESULT Sign(const std::u16string& gate, const std::u16string& certificate, const std::u16string& plain,
                         std::int32_t plainLength, const std::u16string& signText, std::int32_t option,
                         std::u16string* signature) = 0;
    virtual HRESULT BlockEncipher(const std::u16string& gate, const std::u16string& path, const std::u16string& data,
                                  const std::u16string& method, std::u16string* cipher) = 0;

protected:
    ~ISecuredChannel() = default;
};

class ISecuredChannelSetup : public IUnknown {
public:
    // host must outlive the channel's use; null detaches it.
    virtual HRESULT SetHost(SecuredChannelHost* host) = 0;

protected:
    ~ISecuredChannelSetup() = default;
};

}  // namespace osl
