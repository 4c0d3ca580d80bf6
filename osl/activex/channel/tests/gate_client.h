// The channel tests' road to the test gate: HTTP/1.1 requests over a plain
// loopback socket, and a host that carries the channel's handshake over it
// and answers consent and PIN as the test sets them.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "osl/activex/secured_channel.h"

// "METHOD path" to 127.0.0.1:port with body; true with the body of a 200.
inline bool GateRequest(int port, const std::string& method, const std::string& path, const std::string& body,
                        std::string& reply) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<uint16_t>(port));
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (s < 0 || connect(s, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
        if (s >= 0)
            close(s);
        return false;
    }
    const std::string request =
        method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
        "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\nConnection: close\r\n\r\n" + body;
    (void)send(s, request.data(), request.size(), 0);
    std::string answer;
    char buffer[65536];
    for (ssize_t n; (n = recv(s, buffer, sizeof buffer, 0)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(n));
    close(s);
    const std::size_t head = answer.find("\r\n\r\n");
    if (head == std::string::npos || answer.compare(0, 12, "HTTP/1.1 200") != 0)
        return false;
    reply = answer.substr(head + 4);
    return true;
}

// The texts between "s += '" and "';" of each script block of a page.
inline std::vector<std::string> BlocksOfPage(const std::string& page) {
    std::vector<std::string> blocks;
    for (std::size_t at = page.find("<SCRIPT"); at != std::string::npos; at = page.find("<SCRIPT", at + 1)) {
        const std::size_t end = page.find("</SCRIPT>", at);
        std::string block;
        for (std::size_t piece = page.find("s += '", at); piece < end; piece = page.find("s += '", piece + 1)) {
            const std::size_t close = page.find("';", piece);
            block += page.substr(piece + 6, close - piece - 6);
        }
        blocks.push_back(block);
    }
    return blocks;
}

class TestHost final : public osl::SecuredChannelHost {
public:
    bool PostToGate(const std::string& gate, const std::string& path, const std::string& body,
                    std::string& reply) override {
        ++posts;
        return GateRequest(std::stoi(gate.substr(gate.find(':') + 1)), "POST", path, body, reply);
    }
    bool ConsentToSign(const std::u16string& signer, const std::u16string& text) override {
        consentAsked = signer + u"|" + text;
        return consent;
    }
    bool AskPin(const std::u16string&, std::u16string& given) override {
        pinAsked = true;
        given = pin;
        return givesPin;
    }

    int posts = 0;
    bool consent = true;
    bool givesPin = true;
    std::u16string pin = u"1234";
    std::u16string consentAsked;
    bool pinAsked = false;
};
