// HTTP transfers through the client library beside libcurl on the same
// in-process loopback server: a 10 MB GET with a counted, a chunked and a
// to-close body, and a transaction round trip (2 KB of XML out, 8 KB back).
// Both clients make one connection per request, as the library always does.
#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "ze_httpset.h"

namespace {

// Both the length the server sends and the length each GET benchmark insists on, so a shortened
// transfer counts as a failure and not as a fast run.
constexpr std::size_t kLargeBody = 10 * 1024 * 1024;
// Has to divide kLargeBody exactly, because every chunk is announced with this full size. 10485760
// / 16384 gives 640 whole chunks.
constexpr std::size_t kChunk = 16 * 1024;
constexpr std::size_t kTransactionReply = 8 * 1024;

// Repeats a to z by index, so s[25] is 'z' and s[26] is 'a' again. Only lower-case letters come
// out, which lets the text stand between XML tags without escaping.
std::string Pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>('a' + i % 26);
    return s;
}

// A loopback server on its own thread that answers each connection by the
// request path with a reply built once, then closes the connection.
class LoopbackServer {
public:
    LoopbackServer() {
        const std::string body = Pattern(kLargeBody);
        m_length = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        m_close = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body;
        m_chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
        char size[32];
        for (std::size_t at = 0; at < body.size(); at += kChunk) {
            // The chunked format wants the size in hexadecimal, so 16384 is written as "4000"
            // before its line break.
            std::snprintf(size, sizeof size, "%zx\r\n", kChunk);
            m_chunked += size + body.substr(at, kChunk) + "\r\n";
        }
        // A chunk of size zero followed by an empty line ends a chunked body; without it a client
        // would go on waiting for more.
        m_chunked += "0\r\n\r\n";
        // The XML declaration takes 21 characters, the opening tag 6 and the closing tag 7. Taking
        // these 34 off the pattern makes the reply exactly kTransactionReply bytes, the length
        // both transaction benchmarks check.
        const std::string reply = "<?xml version=\"1.0\"?><root>" + Pattern(kTransactionReply - 34) + "</root>";
        m_transaction = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(reply.size()) +
                        "\r\n\r\n" + reply;

        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, which lets the system choose a free one.
        // getsockname then reads back the chosen port for Url.
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&at), sizeof at);
        ::listen(m_listener, 64);
        socklen_t length = sizeof at;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&at), &length);
        m_port = ntohs(at.sin_port);
        // Started last, when the replies and the listening socket are ready. The replies do not
        // change after this, so the thread reads them without a lock.
        m_thread = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        // The flag must be set before the shutdown: the shutdown makes the blocked accept fail,
        // and Serve then looks at the flag to decide whether to leave. The descriptor is closed
        // only after the join, so the thread cannot call accept on a closed or reused number.
        m_stopping = true;
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    // Serves one connection at a time, and later ones wait in the listen backlog. The whole
    // request is read before the reply is sent, since closing a socket with unread input can reset
    // the connection and cost the client the end of its reply.
    void Serve() {
        while (!m_stopping) {
            const int connection = ::accept(m_listener, nullptr, nullptr);
            if (connection < 0)
                continue;
            const std::string request = ReadRequest(connection);
            // The leading space ties the match to the target in the request line, as in "GET
            // /length HTTP/1.1". A path that matches none of the three, such as "/txn", gets the
            // transaction reply.
            const std::string& reply = request.find(" /length") != std::string::npos    ? m_length
                                       : request.find(" /chunked") != std::string::npos ? m_chunked
                                       : request.find(" /close") != std::string::npos   ? m_close
                                                                                        : m_transaction;
            for (std::size_t sent = 0; sent < reply.size();) {
                // send may take only part of a 10 MB reply, so the loop goes on from the bytes
                // already sent. MSG_NOSIGNAL turns a write to a connection the client has dropped
                // into an error return, where SIGPIPE would end the process.
                const ssize_t n = ::send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += static_cast<std::size_t>(n);
            }
            ::close(connection);
        }
    }

    // The head and as much body as its Content-Length announces.
    static std::string ReadRequest(int connection) {
        std::string request;
        char buffer[16 * 1024];
        // npos means that the end of the head has not been seen yet, so the total length is still
        // unknown.
        std::size_t wanted = std::string::npos;
        while (wanted == std::string::npos || request.size() < wanted) {
            const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            request.append(buffer, static_cast<std::size_t>(n));
            const std::size_t end = request.find("\r\n\r\n");
            if (wanted == std::string::npos && end != std::string::npos) {
                // The field counts only if it lies before the end of the head. Its name, colon and
                // space are 16 characters, and stoul stops at the line end after the digits. A
                // 2048-byte POST gives wanted = end + 4 + 2048; a GET without the field is
                // complete at its empty line.
                const std::size_t field = request.find("Content-Length: ");
                const std::size_t body =
                    field != std::string::npos && field < end ? std::stoul(request.substr(field + 16)) : 0;
                wanted = end + 4 + body;
            }
        }
        return request;
    }

    std::string m_length, m_chunked, m_close, m_transaction;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

LoopbackServer& Server() {
    // Built on the first call and shared by all the benchmarks. They call Url before their timed
    // loops, so building the replies is not measured.
    static LoopbackServer server;
    return server;
}

// Indexed by the benchmark argument 0 to 2; the order has to agree with the argument name
// "length_chunked_close" given at registration.
const char* const kPaths[] = {"/length", "/chunked", "/close"};

void LibraryGet(benchmark::State& state) {
    const std::string url = Server().Url(kPaths[state.range(0)]);
    const Ze_WString wideUrl(url.c_str(), -1, 0);
    for (auto _ : state) {
        // A new object for each request, so its construction and destruction are part of the
        // measured time, like the handle that CurlGet creates and cleans up.
        Ze_HttpSet set;
        set.Request().SetDefault();
        set.Request().ParseUrl(wideUrl);
        if (set.HttpCall(u"GET", 10, nullptr, nullptr, 0, 1) != 0 ||
            set.Response().GetContentsLength() != static_cast<long>(kLargeBody))
            state.SkipWithError("the library's GET failed");
    }
    // Counts body bytes only. Heads and chunk framing are left out, so the three body kinds can be
    // compared directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kLargeBody));
}

// libcurl hands the body over in pieces, appended to a string reserved for
// the whole body at the start of each request: growing it piece by piece
// would move it through ever larger fresh blocks, whose page faults would
// outweigh the transfer being measured.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    // libcurl aborts the transfer with a write error if the callback reports any count other than
    // the one it was given.
    return size * count;
}

void CurlGet(benchmark::State& state) {
    const std::string url = Server().Url(kPaths[state.range(0)]);
    for (auto _ : state) {
        std::string body;
        body.reserve(kLargeBody);
        // A new easy handle starts with no cached connections, which is what forces a new
        // connection for each request.
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        if (curl_easy_perform(curl) != CURLE_OK || body.size() != kLargeBody)
            state.SkipWithError("curl's GET failed");
        // Reached after a failure too, because SkipWithError ends the measuring but does not leave
        // the function.
        curl_easy_cleanup(curl);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kLargeBody));
}

const std::string& TransactionBody() {
    // The same 34 characters of markup as in the server's reply, so the body is exactly 2048
    // bytes.
    static const std::string body = "<?xml version=\"1.0\"?><root>" + Pattern(2048 - 34) + "</root>";
    return body;
}

void LibraryTransaction(benchmark::State& state) {
    const std::string url = Server().Url("/txn");
    const Ze_WString wideUrl(url.c_str(), -1, 0);
    const std::string& body = TransactionBody();
    for (auto _ : state) {
        Ze_HttpSet set;
        set.Request().SetDefault();
        set.Request().ParseUrl(wideUrl);
        set.Request().SetContentsType(u"text/xml");
        set.Request().SetContents(reinterpret_cast<const unsigned char*>(body.data()), static_cast<long>(body.size()));
        if (set.HttpCall(u"POST", 10, nullptr, nullptr, 0, 1) != 0 ||
            set.Response().GetContentsLength() != static_cast<long>(kTransactionReply))
            state.SkipWithError("the library's transaction failed");
    }
}

void CurlTransaction(benchmark::State& state) {
    const std::string url = Server().Url("/txn");
    const std::string& body = TransactionBody();
    for (auto _ : state) {
        std::string reply;
        reply.reserve(kTransactionReply);
        CURL* curl = curl_easy_init();
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: text/xml");
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        // Makes the request a POST. libcurl keeps the pointer and does not copy the data; the
        // static body outlives every transfer.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        // curl_easy_setopt is variadic and reads this option as a long, so the cast is needed.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
        if (curl_easy_perform(curl) != CURLE_OK || reply.size() != kTransactionReply)
            state.SkipWithError("curl's transaction failed");
        // libcurl does not copy the header list either, so it may be freed only after the
        // transfer.
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
    }
}

BENCHMARK(LibraryGet)->DenseRange(0, 2)->ArgName("length_chunked_close")->Unit(benchmark::kMillisecond);
BENCHMARK(CurlGet)->DenseRange(0, 2)->ArgName("length_chunked_close")->Unit(benchmark::kMillisecond);
BENCHMARK(LibraryTransaction)->Unit(benchmark::kMicrosecond);
BENCHMARK(CurlTransaction)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
