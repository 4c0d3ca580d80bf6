// TLS sessions against peers that are no TLS server: a silent one must
// end the handshake at its time limit, a plaintext one must be refused.
// Certificate checks run against a real server in the HTTP library's tests.
#include <gtest/gtest.h>

#include "osl/net/winsock.h"
#include "osl/tls/tls_client.h"

namespace {

// A listening loopback socket and a client connected to it; accept is
// called only by the tests that answer.
class LoopbackPair {
public:
    LoopbackPair() {
        listener = osl::socket(osl::AF_INET, osl::SOCK_STREAM, 0);
        osl::sockaddr_in at{};
        at.sin_family = osl::AF_INET;
        at.sin_addr.s_addr = osl::htonl(osl::INADDR_LOOPBACK);
        osl::bind(listener, reinterpret_cast<const osl::sockaddr*>(&at), sizeof at);
        osl::listen(listener, 4);
        int length = sizeof at;
        osl::getsockname(listener, reinterpret_cast<osl::sockaddr*>(&at), &length);
        client = osl::socket(osl::AF_INET, osl::SOCK_STREAM, 0);
        connected = osl::connect(client, reinterpret_cast<const osl::sockaddr*>(&at), sizeof at) == 0;
    }
    ~LoopbackPair() {
        for (osl::SOCKET s : {client, server, listener}) {
            if (s != osl::INVALID_SOCKET)
                osl::closesocket(s);
        }
    }
    osl::SOCKET listener = osl::INVALID_SOCKET;
    osl::SOCKET client = osl::INVALID_SOCKET;
    osl::SOCKET server = osl::INVALID_SOCKET;
    bool connected = false;
};

TEST(TlsClient, SilentPeerEndsAtTheTimeLimit) {
    LoopbackPair pair;
    ASSERT_TRUE(pair.connected);
    int error = 0;
    EXPECT_EQ(osl::TlsClient::Connect(pair.client, "localhost", 150, &error), nullptr);
    EXPECT_EQ(error, osl::TLS_E_TIMEOUT);
}

TEST(TlsClient, PlaintextPeerIsRefused) {
    LoopbackPair pair;
    ASSERT_TRUE(pair.connected);
    pair.server = osl::accept(pair.listener, nullptr, nullptr);
    const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";
    osl::send(pair.server, reply, sizeof reply - 1, 0);
    osl::shutdown(pair.server, osl::SD_SEND);
    int error = 0;
    EXPECT_EQ(osl::TlsClient::Connect(pair.client, "127.0.0.1", 2000, &error), nullptr);
    EXPECT_EQ(error, osl::TLS_E_HANDSHAKE);
}

TEST(TlsClient, ServerNameIsRequired) {
    LoopbackPair pair;
    int error = 0;
    EXPECT_EQ(osl::TlsClient::Connect(pair.client, "", 100, &error), nullptr);
    EXPECT_EQ(error, osl::TLS_E_SETUP);
}

}  // namespace
