// The PIN dialog over the plug-in's template 1010.
#include "pin_dialog.h"

#include <openssl/crypto.h>

#include "osl/appfw/dialog.h"
#include "osl/controls/controls.h"
#include "osl/ui/messages.h"
#include "xecure_resources.h"

namespace {

class PinDialog final : public osl::CDialog {
public:
    explicit PinDialog(const osl::CResources& resources) : osl::CDialog(resources, kPinDialogId, nullptr) {}
    // Wipes the typed PIN before the string's memory is given back; OPENSSL_cleanse is used
    // because a plain memset here could be optimised away.
    ~PinDialog() override { OPENSSL_cleanse(pin.data(), pin.size() * sizeof(char16_t)); }

    std::u16string pin;

protected:
    // Ties the edit box to pin, which AskPinOfKey reads after IDOK.
    void DoDataExchange(osl::CDataExchange* exchange) override { osl::DDX_Text(exchange, kPinEditId, pin); }
};

}  // namespace

bool AskPinOfKey(const std::u16string&, std::u16string& pin) {
    (void)osl::InitCommonControls();
    const osl::CResources resources(&XecureResources());
    PinDialog dialog(resources);
    // Any other result leaves the caller's pin as it was.
    if (dialog.DoModal() != osl::IDOK)
        return false;
    pin = dialog.pin;
    return true;
}
