// The host's socket calls behind winsock.h, in plain types so that the
// host's socket headers stay in bsd_socket.cpp. Every call answers 0 or
// the platform's error number (WSAE...).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace osl::net_detail {

// An Internet address and port, both in network byte order.
struct Endpoint {
    std::uint32_t address = 0;
    std::uint16_t port = 0;
};

enum class Option { ReuseAddress, KeepAlive };

struct PollItem {
    int fd = -1;
    bool wantRead = false, wantWrite = false, wantExcept = false;
    bool readable = false, writable = false, failed = false;
};

int OpenSocket(bool stream, int& fd);
int CloseSocket(int fd);
int Shutdown(int fd, int how);
int Connect(int fd, const Endpoint& to);
int Bind(int fd, const Endpoint& at);
int Listen(int fd, int backlog);
int Accept(int fd, int& connection, Endpoint& peer);
int LocalEndpoint(int fd, Endpoint& at);
int Send(int fd, const char* data, int length, bool outOfBand, int& sent);
int Receive(int fd, char* buffer, int length, bool peek, bool outOfBand, int& received);
int SendTo(int fd, const char* data, int length, const Endpoint& to, int& sent);
int ReceiveFrom(int fd, char* buffer, int length, bool peek, Endpoint& from, int& received);
// timeoutMs < 0: without limit. ready counts the items with any result.
int Poll(std::vector<PollItem>& items, long long timeoutMs, int& ready);
int SetOption(int fd, Option option, bool on);
int SetLinger(int fd, bool on, int seconds);
int SetNonBlocking(int fd, bool on);

// The platform's error number for a host errno value.
int WsaErrorFromErrno(int err);

enum class LookUp { Found, NotFound, TryAgain, Failed, NoData };
// The Internet addresses of a name (canonical name into canonicalName).
LookUp LookUpHost(const char* name, std::vector<std::uint32_t>& addresses, std::string& canonicalName);
bool ParseDotted(const char* text, std::uint32_t& address);
std::string FormatDotted(std::uint32_t address);

}  // namespace osl::net_detail
