// A secured request's round trip beside a plain one over loopback, the
// handshake apart: the client seals the body as a block in its text form
// ("p=" and base64url), an in-process peer opens it, seals the same bytes
// back and the client opens the reply; the plain trip sends and echoes the
// bytes as they are. Both run over one kept-alive HTTP/1.1 connection to
// a peer thread, so the difference is the channel's own work per trip.
// Bodies are 2 KB and 64 KB, a transaction's usual range; the 1 MB blocks
// are read without the network in bench_secured_channel. Each side's minor
// page faults per trip are reported beside the time.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

#include "block_cipher_internal.h"
#include "wire_text_internal.h"

namespace {

using namespace osl::activex_detail;

constexpr std::size_t kMaxPlain = 8u << 20;

// A connected or listening socket, closed when it goes.
class Socket {
public:
    explicit Socket(int fd = -1) : m_fd(fd) {}
    Socket(Socket&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    Socket& operator=(Socket&&) = delete;
    ~Socket() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int Fd() const { return m_fd; }
    // Each message leaves at once, not held back for a delayed ACK.
    void NoDelay() const {
        const int on = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }

    bool SendAll(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t n = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }
    // One HTTP message's body (headers up to the blank line, then
    // Content-Length bytes); false when the peer closed.
    bool ReadMessage(std::string& body) {
        std::size_t headerEnd;
        while ((headerEnd = m_pending.find("\r\n\r\n")) == std::string::npos)
            if (!Fill())
                return false;
        const std::size_t field = m_pending.find("Content-Length: ");
        const std::size_t length =
            field < headerEnd ? std::stoul(m_pending.substr(field + 16, headerEnd - field - 16)) : 0;
        while (m_pending.size() < headerEnd + 4 + length)
            if (!Fill())
                return false;
        body.assign(m_pending, headerEnd + 4, length);
        m_pending.erase(0, headerEnd + 4 + length);
        return true;
    }

private:
    bool Fill() {
        char buffer[65536];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        m_pending.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    int m_fd;
    std::string m_pending;
};

std::string Message(const char* startLine, const std::string& body) {
    return std::string(startLine) + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

void Fill(SecretKey& key, std::uint8_t value) {
    key.bytes.fill(value);
}

const std::string kRequestAad = BlockAssociatedData("0123456789abcdef", Direction::toGate, "POST", "/servlets/Echo");
const std::string kReplyAad = BlockAssociatedData("0123456789abcdef", Direction::toClient, "POST", "/servlets/Echo");

// Minor page faults of the calling thread so far.
long ThreadFaults() {
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// The peer: echoes each request's body, opening and sealing it when
// secured, until the client closes; then leaves its page faults in faults.
void ServePeer(Socket listener, bool secured, std::atomic<long>* faults) {
    Socket peer(::accept(listener.Fd(), nullptr, nullptr));
    peer.NoDelay();
    // The peer stands for the gate, a server whose memory stays warm from
    // one request to the next. Its thread's heap would otherwise be handed
    // back to the system whenever a trip's blocks are freed and faulted in
    // again on the next trip, which at 64 KB costs far more than the channel
    // itself. The setting is the process's, but the client keeps its blocks
    // in steady state either way: both threads' faults are reported.
    ::mallopt(M_TRIM_THRESHOLD, 64 << 20);
    const long startFaults = ThreadFaults();
    SecretKey toGate, toClient;
    Fill(toGate, 7);
    Fill(toClient, 9);
    std::uint64_t seen = 0, sent = 0;
    std::string body;
    while (peer.ReadMessage(body)) {
        std::string reply = body;
        if (secured) {
            const auto sealed = Base64UrlDecode(std::string_view(body).substr(2));
            OpenedBlock opened =
                OpenBlock(toGate, Direction::toGate, seen, kRequestAad, sealed.value_or(""), kMaxPlain);
            seen = opened.counter;
            reply = Base64UrlEncode(SealBlock(toClient, Direction::toClient, ++sent, kReplyAad, opened.plain));
        }
        if (!peer.SendAll(Message("HTTP/1.1 200 OK", reply)))
            break;
    }
    faults->store(ThreadFaults() - startFaults);
}

void RoundTrip(benchmark::State& state, bool secured) {
    Socket listener(::socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener.Fd(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener.Fd(), 1) != 0 ||
        ::getsockname(listener.Fd(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("no loopback listener");
    std::atomic<long> peerFaults{0};
    long clientFaults = 0;
    std::thread peer(ServePeer, std::move(listener), secured, &peerFaults);
    {
        Socket client(::socket(AF_INET, SOCK_STREAM, 0));
        client.NoDelay();
        if (::connect(client.Fd(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("no loopback connection");
        SecretKey toGate, toClient;
        Fill(toGate, 7);
        Fill(toClient, 9);
        const std::string plain(static_cast<std::size_t>(state.range(0)), 'x');
        std::uint64_t sent = 0, seen = 0;
        std::string reply;
        const long startFaults = ThreadFaults();
        for (auto _ : state) {
            const std::string body =
                secured ? "p=" + Base64UrlEncode(SealBlock(toGate, Direction::toGate, ++sent, kRequestAad, plain))
                        : plain;
            if (!client.SendAll(Message("POST /servlets/Echo HTTP/1.1", body)) || !client.ReadMessage(reply)) {
                state.SkipWithError("the peer went away");
                break;
            }
            if (secured) {
                const auto sealed = Base64UrlDecode(reply);
                OpenedBlock opened =
                    OpenBlock(toClient, Direction::toClient, seen, kReplyAad, sealed.value_or(""), kMaxPlain);
                seen = opened.counter;
                if (opened.plain.size() != plain.size())
                    state.SkipWithError("the reply did not open");
            }
            benchmark::DoNotOptimize(reply.data());
        }
        clientFaults = ThreadFaults() - startFaults;
        ::shutdown(client.Fd(), SHUT_RDWR);
    }
    peer.join();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    state.counters["client_faults"] =
        benchmark::Counter(static_cast<double>(clientFaults), benchmark::Counter::kAvgIterations);
    state.counters["peer_faults"] =
        benchmark::Counter(static_cast<double>(peerFaults.load()), benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(RoundTrip, Plain, false)->Arg(2048)->Arg(64 << 10)->UseRealTime();
BENCHMARK_CAPTURE(RoundTrip, Secured, true)->Arg(2048)->Arg(64 << 10)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
