// The secured channel as an object of the layer: reference counting, its
// interfaces, wide texts, the last error of each calling thread, and the
// signing steps (key file, consent, PIN). The sessions lie in ChannelCore.
#include <openssl/crypto.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <unordered_map>

#include "channel_core_internal.h"
#include "cms_signer_internal.h"
#include "osl/activex/ole_interfaces.h"
#include "osl/activex/secured_channel.h"
#include "osl/files/device_path.h"
#include "osl/kernel/utf8.h"
#include "osl/activex/secured_channel_factory.h"
#include "wire_text_internal.h"

namespace osl::activex_detail {

namespace {

// Puts a reference-counted object with four interfaces in front of ChannelCore and the CMS signer.
// Calls turn wide texts into UTF-8, pass them on, and store the outcome's code under the calling
// thread's id. A channel failure still returns S_OK, so the caller must ask LastErrorCode or
// LastErrorMessage on the same thread, before its next operation overwrites the code. SetHost has
// to come before signing, which needs the host for consent and PIN. The host pointer and the count
// are atomic, and the error table has its own lock.
constexpr std::size_t kMaxKeyFileBytes = 64 * 1024;
// Threads whose last error is kept; older entries are dropped beyond it.
constexpr std::size_t kMaxErrorThreads = 256;

// The fixed English text of a channel code; a code without a case of its own is reported as a
// failure of the cipher library.
const char* MessageOf(int code) {
    switch (code) {
    case XG_OK: return "";
    case XG_E_NO_HOST: return "the channel has no road to the gate";
    case XG_E_GATE_UNREACHABLE: return "the gate cannot be reached";
    case XG_E_HANDSHAKE_FORMAT: return "the gate's handshake answer is malformed";
    case XG_E_CERT_UNTRUSTED: return "the gate's certificate is not trusted";
    case XG_E_CERT_NAME: return "the gate's certificate names another host";
    case XG_E_HANDSHAKE_SIGNATURE: return "the gate's handshake signature is wrong";
    case XG_E_NO_SESSION: return "no session is open with the gate";
    case XG_E_BLOCK_FORMAT: return "the block is malformed";
    case XG_E_BLOCK_TOO_LARGE: return "the block is too large";
    case XG_E_BLOCK_REPLAYED: return "the block was replayed or reordered";
    case XG_E_BLOCK_TAMPERED: return "the block was altered";
    case XG_E_SIGN_REFUSED: return "signing was refused";
    case XG_E_SIGN_PIN: return "the PIN does not open the key";
    case XG_E_SIGN_KEY_FILE: return "the key file cannot be read";
    case XG_E_SIGN_FAILED: return "signing failed";
    default: return "the cipher library failed";
    }
}

std::string Utf8(const std::u16string& text) {
    std::string bytes;
    (void)Utf16ToUtf8(text, bytes);
    return bytes;
}

// False for an empty or unresolvable path, a failed read, an empty file or one above the limit:
// 65536 bytes pass, 65537 do not.
bool ReadKeyFile(const std::u16string& devicePath, std::string& bytes) {
    std::string hostPath;
    if (devicePath.empty() || ResolveDevicePath(devicePath.c_str(), hostPath) != 0)
        return false;
    std::ifstream in(hostPath, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad() && !bytes.empty() && bytes.size() <= kMaxKeyFileBytes;
}

// A text that holds a secret and is wiped when it goes.
struct WipedText {
    // The destructor body runs before the string member is destroyed, so its buffer is still there
    // to be wiped.
    std::string bytes;
    ~WipedText() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};
struct WipedWideText {
    std::u16string text;
    ~WipedWideText() { OPENSSL_cleanse(text.data(), text.size() * sizeof(char16_t)); }
};

// Each base is a separate interface with its own pointer value, so pointers are handed out through
// static_cast to the interface asked for and never as a plain this.
class SecuredChannel final : public ISecuredChannel,
                             public ISecuredChannelSetup,
                             public IObjectWithSite,
                             public IOleObject {
public:
    // The environment is read once here; later changes to it do not reach a channel that already
    // exists.
    SecuredChannel() : m_core(ChannelSettingsFromEnvironment()) {}

    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        // IUnknown is answered through ISecuredChannel each time, because COM compares that
        // pointer to tell whether two interfaces belong to one object.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_ISecuredChannel)
            *object = static_cast<ISecuredChannel*>(this);
        else if (iid == IID_ISecuredChannelSetup)
            *object = static_cast<ISecuredChannelSetup*>(this);
        else if (iid == IID_IObjectWithSite)
            *object = static_cast<IObjectWithSite*>(this);
        else if (iid == IID_IOleObject)
            *object = static_cast<IOleObject*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        // The reference belongs to the caller, who gives it back with Release.
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override {
        const ULONG left = --m_references;
        if (left == 0) {
            const std::unique_ptr<SecuredChannel> last(this);  // the layer's objects live by their count
        }
        // left is a local copy, as the object may be gone by now and no member can be read.
        return left;
    }

    HRESULT Invoke(std::int32_t) override { return E_NOTIMPL; }

    HRESULT BlockEncipher(const std::u16string& gate, const std::u16string& path, const std::u16string& data,
                          const std::u16string& method, std::u16string* cipher) override {
        // A null result pointer is the caller's mistake: it returns before any work and leaves the
        // thread's last error as it was.
        if (cipher == nullptr)
            return E_POINTER;
        WipedText plain{Utf8(data)};
        return Answer(m_core.Encipher(m_host.load(), Utf8(gate), Utf8(path), Utf8(method), plain.bytes), cipher);
    }

    HRESULT BlockDecipher(const std::u16string& gate, const std::u16string& text, std::u16string* plain) override {
        if (plain == nullptr)
            return E_POINTER;
        Outcome outcome = m_core.Decipher(Utf8(gate), Utf8(text));
        // Deciphered bytes that are not valid UTF-8 count as a malformed block, and a partly
        // converted text is not handed out.
        if (outcome.error == XG_OK && !Utf8ToUtf16(outcome.text, *plain)) {
            plain->clear();
            outcome.error = XG_E_BLOCK_FORMAT;
        }
        // The plain bytes are wiped once they have been converted, on failure too.
        OPENSSL_cleanse(outcome.text.data(), outcome.text.size());
        // When the core reports an error the conversion is skipped, and plain would still hold
        // what the caller had in it.
        if (outcome.error != XG_OK)
            plain->clear();
        SetLastError(outcome.error);
        return S_OK;
    }

    HRESULT EndSession(const std::u16string& gate, std::int32_t* answer) override {
        const int error = m_core.EndSession(m_host.load(), Utf8(gate));
        SetLastError(error);
        // answer may be null; the code can then still be had from LastErrorCode.
        if (answer != nullptr)
            *answer = error;
        return S_OK;
    }

    HRESULT LastErrorCode(std::int32_t* code) override {
        if (code == nullptr)
            return E_POINTER;
        *code = LastError();
        return S_OK;
    }

    HRESULT LastErrorMessage(std::u16string* message) override {
        if (message == nullptr)
            return E_POINTER;
        // The message goes out URL-encoded and must be decoded by the caller. It is ASCII, so each
        // byte widens to one character.
        const std::string encoded = UrlEncode(MessageOf(LastError()));
        message->assign(encoded.begin(), encoded.end());
        return S_OK;
    }

    // certificate is the device path of the PKCS#12 file. The unnamed parameters have no effect on
    // the signature.
    HRESULT Sign(const std::u16string&, const std::u16string& certificate, const std::u16string& plain, std::int32_t,
                 const std::u16string&, std::int32_t, std::u16string* signature) override {
        if (signature == nullptr)
            return E_POINTER;
        signature->clear();
        const Outcome outcome = SignWithConsent(certificate, plain);
        SetLastError(outcome.error);
        signature->assign(outcome.text.begin(), outcome.text.end());
        return S_OK;
    }

    // Keeps the bare pointer without owning it, so the host must outlive its use here or be
    // replaced first; null takes it away.
    HRESULT SetHost(SecuredChannelHost* host) override {
        m_host = host;
        return S_OK;
    }

    // The site is kept only as a reference: the channel asks nothing of it.
    HRESULT SetSite(IUnknown*) override { return S_OK; }
    HRESULT SetClientSite(IOleClientSite*) override { return S_OK; }
    HRESULT SetHostNames(const char16_t*, const char16_t*) override { return S_OK; }
    // The flag asks the container to call SetClientSite before it does anything else to set up the
    // object.
    HRESULT GetMiscStatus(std::uint32_t, std::uint32_t* status) override {
        if (status == nullptr)
            return E_POINTER;
        *status = OLEMISC_SETCLIENTSITEFIRST;
        return S_OK;
    }

    ~SecuredChannel() = default;

private:
    // Widens byte by byte, which is right only for ASCII such as the base64url of a block;
    // deciphered text goes through Utf8ToUtf16 instead.
    HRESULT Answer(Outcome outcome, std::u16string* text) {
        SetLastError(outcome.error);
        text->assign(outcome.text.begin(), outcome.text.end());
        return S_OK;
    }

    // The key file must exist before the user is asked; the user consents
    // to the signer and the text, then gives the PIN.
    Outcome SignWithConsent(const std::u16string& certificate, const std::u16string& plain) {
        // Loaded once, so that consent and PIN are asked of the same host even if SetHost is
        // called meanwhile.
        SecuredChannelHost* host = m_host.load();
        if (host == nullptr)
            return {XG_E_NO_HOST, {}};
        WipedText keyFile;
        if (!ReadKeyFile(certificate, keyFile.bytes))
            return {XG_E_SIGN_KEY_FILE, {}};
        if (!host->ConsentToSign(certificate, plain))
            return {XG_E_SIGN_REFUSED, {}};
        WipedWideText pin;
        // Giving no PIN yields the same code as refusing consent; XG_E_SIGN_PIN is left for a PIN
        // that was given and does not open the file.
        if (!host->AskPin(certificate, pin.text))
            return {XG_E_SIGN_REFUSED, {}};
        // The PIN, its UTF-8 form, the data and the key file each lie in a wiping holder, so every
        // return from here clears them.
        WipedText pinBytes{Utf8(pin.text)};
        WipedText data{Utf8(plain)};
        Signature made = SignDetached(keyFile.bytes, pinBytes.bytes, data.bytes);
        return {made.error, std::move(made.base64)};
    }

    void SetLastError(int code) {
        const MutexLock lock(m_errorLock);
        // A new thread that finds 256 entries empties the whole table and becomes its only entry;
        // the other threads then read XG_OK until their next operation. A thread already listed
        // just overwrites its own code.
        if (m_lastErrors.size() >= kMaxErrorThreads && m_lastErrors.count(std::this_thread::get_id()) == 0)
            m_lastErrors.clear();
        m_lastErrors[std::this_thread::get_id()] = code;
    }
    int LastError() {
        const MutexLock lock(m_errorLock);
        const auto found = m_lastErrors.find(std::this_thread::get_id());
        // A thread that has no entry reads as having had no error.
        return found != m_lastErrors.end() ? found->second : XG_OK;
    }

    // Starts at 1 for the reference that CreateSecuredChannel hands to its caller.
    std::atomic<ULONG> m_references{1};
    std::atomic<SecuredChannelHost*> m_host{nullptr};
    ChannelCore m_core;
    Mutex m_errorLock;
    std::unordered_map<std::thread::id, int> m_lastErrors ZE_GUARDED_BY(m_errorLock);
};

}  // namespace

// The caller owns the one reference and ends it with Release, not delete. The cast takes the same
// road as QueryInterface does for IUnknown, so both give the same pointer.
IUnknown* CreateSecuredChannel() {
    return static_cast<ISecuredChannel*>(std::make_unique<SecuredChannel>().release());
}

}  // namespace osl::activex_detail
