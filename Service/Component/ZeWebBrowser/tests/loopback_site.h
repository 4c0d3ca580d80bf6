// A web site on a loopback address for the tests: answers each request by
// its path from the replies it was given (404 for any other), one request
// a connection, on a thread of its own, and keeps the head of every
// request it received. It binds port 0 and stops when it goes.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackSite {
public:
    explicit LoopbackSite(const char* address) : address_(address) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = 0;
        if (listener_ < 0 || ::inet_pton(AF_INET, address, &where.sin_addr) != 1 ||
            ::bind(listener_, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 || ::listen(listener_, 16) != 0)
            return;
        socklen_t length = sizeof where;
        if (::getsockname(listener_, reinterpret_cast<sockaddr*>(&where), &length) == 0)
            port_ = ntohs(where.sin_port);
        server_ = std::thread([this] { Serve(); });
    }
    ~LoopbackSite() {
        // Shutting the listener down wakes the accept the thread waits in.
        if (listener_ >= 0)
            ::shutdown(listener_, SHUT_RDWR);
        if (server_.joinable())
            server_.join();
        if (listener_ >= 0)
            ::close(listener_);
    }
    LoopbackSite(const LoopbackSite&) = delete;
    LoopbackSite& operator=(const LoopbackSite&) = delete;

    int Port() const { return port_; }
    // http://<host>:<port><path>; the host as written, the site's address
    // by default.
    std::string Url(const std::string& path, const std::string& host = {}) const {
        return "http://" + (host.empty() ? address_ : host) + ":" + std::to_string(port_) + path;
    }
    // The reply to path: its type, body and further header lines (each
    // ending in CR LF).
    void Answer(const std::string& path, const std::string& type, const std::string& body,
                const std::string& headerLines = {}) {
        const std::lock_guard<std::mutex> hold(lock_);
        replies_[path] = "HTTP/1.1 200 OK\r\nContent-Type: " + type +
                         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
                         headerLines + "\r\n" + body;
    }
    // The heads of the requests for path, in the order received.
    std::vector<std::string> RequestsFor(const std::string& path) const {
        const std::lock_guard<std::mutex> hold(lock_);
        std::vector<std::string> heads;
        for (const auto& [asked, head] : requests_)
            if (asked == path)
                heads.push_back(head);
        return heads;
    }

private:
    void Serve() {
        for (;;) {
            const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0)
                return;
            Reply(connection);
            ::close(connection);
        }
    }
    void Reply(int connection) {
        std::string head;
        char buffer[4096];
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0)
                return;
            head.append(buffer, static_cast<std::size_t>(got));
        }
        const std::size_t start = head.find(' ') + 1;
        const std::string path = head.substr(start, head.find(' ', start) - start);
        std::string reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        {
            const std::lock_guard<std::mutex> hold(lock_);
            requests_.emplace_back(path, head);
            if (const auto found = replies_.find(path); found != replies_.end())
                reply = found->second;
        }
        for (std::size_t sent = 0; sent < reply.size();) {
            const ssize_t put = ::send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (put <= 0)
                return;
            sent += static_cast<std::size_t>(put);
        }
    }

    std::string address_;
    int listener_ = -1;
    int port_ = 0;
    std::thread server_;
    mutable std::mutex lock_;
    std::map<std::string, std::string> replies_;
    std::vector<std::pair<std::string, std::string>> requests_;
};
