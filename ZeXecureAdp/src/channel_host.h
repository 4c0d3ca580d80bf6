// What the secured adapter gives its channel control: the road to the gate
// (a POST over the HTTP library's exchange) and the user (the consent box
// and the PIN dialog, on the user-interface thread where SignData runs).
#pragma once

#include "osl/activex/secured_channel.h"

class XecureChannelHost final : public osl::SecuredChannelHost {
public:
    // timeout: seconds per receive of the handshake; agent: User-Agent.
    void SetLimits(int timeout, int retry) {
        m_timeout = timeout;
        m_retry = retry;
    }

    bool PostToGate(const std::string& gate, const std::string& path, const std::string& body,
                    std::string& reply) override;
    bool ConsentToSign(const std::u16string& signer, const std::u16string& text) override;
    bool AskPin(const std::u16string& signer, std::u16string& pin) override;

private:
    int m_timeout = 30;
    int m_retry = 1;
};
