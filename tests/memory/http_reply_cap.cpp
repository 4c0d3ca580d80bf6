// Peak memory of one reply read against the body cap: a counted gzip body
// that expands far past the cap, identity and gzip bodies in chunks past
// it, a body running to the close past it, and a counted body just within
// it; each of those past the cap also cut there ("cut-" before the mode),
// as the browser asks for its page. A reply refused at its cap, cut there,
// or read whole within it, holds no more than the cap and one read buffer.
// The peer is a thread of this program that sends from one small buffer.
//
//   memory_http_reply_cap [cut-]<gzip|chunked|chunked-gzip|to-close|within> <cap in MB> <bound as multiple of the cap>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "peak_memory.h"
#include "ze_httpset.h"

namespace {

constexpr std::size_t kPiece = 256 * 1024;

bool SendAll(int fd, const void* data, std::size_t n) {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        const ssize_t sent = send(fd, p, n, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        p += sent;
        n -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool SendChunk(int fd, const void* data, std::size_t n) {
    char size[32];
    const int len = std::snprintf(size, sizeof size, "%zx\r\n", n);
    return SendAll(fd, size, static_cast<std::size_t>(len)) && SendAll(fd, data, n) && SendAll(fd, "\r\n", 2);
}

// The gzip form of n zero bytes, compressed a piece at a time.
std::string GzipOfZeros(std::size_t n) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    const std::vector<unsigned char> zeros(kPiece, 0);
    std::string out;
    unsigned char block[64 * 1024];
    for (std::size_t done = 0;;) {
        const std::size_t take = std::min(kPiece, n - done);
        done += take;
        z.next_in = const_cast<unsigned char*>(zeros.data());
        z.avail_in = static_cast<uInt>(take);
        const int flush = done == n ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        do {
            z.next_out = block;
            z.avail_out = sizeof block;
            result = deflate(&z, flush);
            out.append(reinterpret_cast<char*>(block), sizeof block - z.avail_out);
        } while (z.avail_out == 0);
        if (flush == Z_FINISH && result == Z_STREAM_END)
            break;
    }
    deflateEnd(&z);
    return out;
}

// Answers one request on fd as mode says; bodyBytes is what the body
// carries (before compression).
void Serve(int fd, const std::string& mode, std::size_t bodyBytes) {
    std::string request;
    char c = 0;
    while (request.find("\r\n\r\n") == std::string::npos && recv(fd, &c, 1, 0) == 1)
        request += c;
    const std::vector<char> piece(kPiece, 'z');
    if (mode == "gzip" || mode == "chunked-gzip") {
        const std::string body = GzipOfZeros(bodyBytes);
        const bool chunked = mode == "chunked-gzip";
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n" +
                                 (chunked ? std::string("Transfer-Encoding: chunked\r\n")
                                          : "Content-Length: " + std::to_string(body.size()) + "\r\n") +
                                 "\r\n";
        if (!SendAll(fd, head.data(), head.size()))
            return;
        if (!chunked) {
            (void)SendAll(fd, body.data(), body.size());
            return;
        }
        for (std::size_t at = 0; at < body.size(); at += 4096)
            if (!SendChunk(fd, body.data() + at, std::min<std::size_t>(4096, body.size() - at)))
                return;
        (void)SendAll(fd, "0\r\n\r\n", 5);
        return;
    }
    std::string head = "HTTP/1.1 200 OK\r\n";
    if (mode == "chunked")
        head += "Transfer-Encoding: chunked\r\n";
    else if (mode == "within")
        head += "Content-Length: " + std::to_string(bodyBytes) + "\r\n";
    else
        head += "Connection: close\r\n";
    head += "\r\n";
    if (!SendAll(fd, head.data(), head.size()))
        return;
    for (std::size_t done = 0; done < bodyBytes; done += kPiece) {
        const std::size_t n = std::min(kPiece, bodyBytes - done);
        if (!(mode == "chunked" ? SendChunk(fd, piece.data(), n) : SendAll(fd, piece.data(), n)))
            return;
    }
    if (mode == "chunked")
        (void)SendAll(fd, "0\r\n\r\n", 5);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    const bool cut = std::string(argv[1]).rfind("cut-", 0) == 0;
    const std::string mode = std::string(argv[1]).substr(cut ? 4 : 0);
    const long long cap = static_cast<long long>(std::atof(argv[2]) * 1024 * 1024);
    const double bound = std::atof(argv[3]);
    const bool within = mode == "within";
    // Past the cap, or one MB short of it.
    const std::size_t bodyBytes = static_cast<std::size_t>(within ? cap - 1024 * 1024 : (mode == "gzip" ? 4 : 2) * cap);

    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return 2;
    const ze_memory_check::PeakAbove peak;
    std::thread peer([&] {
        const int fd = accept(listener, nullptr, nullptr);
        if (fd < 0)
            return;
        Serve(fd, mode, bodyBytes);
        shutdown(fd, SHUT_WR);
        close(fd);
    });

    int result = 0;
    long long held = 0;
    {
        Ze_HttpSet set;
        set.Request().SetDefault();
        const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/body";
        set.Request().ParseUrl(Ze_WString(url.c_str(), -1, 65001));
        Ze_HttpLimits limits;
        limits.bodyBytes = cap;
        limits.cutBody = cut;
        set.SetLimits(limits);
        result = set.HttpCall(u"GET", 60, nullptr, nullptr, 0, 1);
        held = set.Response().GetContentsLength();
    }
    peer.join();
    close(listener);
    const bool expected = within ? result == 0 && held == static_cast<long long>(bodyBytes)
                          : cut  ? result == 0 && held == cap
                                 : result == -2 && held == 0;
    if (!expected) {
        std::printf("%s: result %d with %lld bytes held\n", mode.c_str(), result, held);
        return 1;
    }
    const std::string what = "HTTP " + std::string(argv[1]) + " reply, cap " + std::string(argv[2]) + " MB";
    return ze_memory_check::WithinBound(what.c_str(), static_cast<double>(cap), static_cast<double>(peak.Added()),
                                        bound * static_cast<double>(cap))
               ? 0
               : 1;
}
