// What a requester asks of its transfers besides the address: header lines
// sent with its HTTP requests, the most bytes a reply may have, and what
// becomes of a reply past them. Header
// lines come from outside (a form's text), so they are checked where they
// are made and again where they are sent: a line that could change the
// request beyond adding one header never reaches the wire.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class Ze_WebCookieJar;

struct Ze_RequestTerms {
    // "Name: value" lines, each ending in CR LF, as ZeHeaderLines makes them.
    std::string headerLines;
    // The most bytes of the reply's body; 0 leaves the adapter's own bound.
    long long replyCap = 0;
    // A reply past replyCap is cut there and taken as it stands (its first
    // replyCap bytes); otherwise it fails.
    bool cutReply = false;
    // Set for a web page and what it names, which are a trust domain of
    // their own: the request carries none of the application's shared
    // variables and writes into none, sends and keeps its site's cookies in
    // this jar alone, stays out of the application's cache and never shares
    // a connection with the application's requests.
    std::shared_ptr<Ze_WebCookieJar> webCookies;
    // The most milliseconds the exchange may take in all, every attempt
    // included; 0 leaves the adapter's own bound.
    long long deadlineMs = 0;
    // A reply that has come slower than minBytesPerSecond (counted from the
    // request's start) once rateGraceMs have passed fails as the network's
    // failure; 0 sets no floor.
    long long minBytesPerSecond = 0;
    long long rateGraceMs = 0;
    // When set, the adapter adds here every byte it receives for the
    // request (each attempt, the head and the body, a refused or cut reply
    // too): bytes read, however many were kept.
    std::shared_ptr<std::atomic<long long>> bytesRead;
    // When set, given a whole reply's bytes on the thread that received
    // them, before the reply goes to the window's thread: true when it took
    // them (into shared memory, say), and the reply then arrives empty, so
    // that the window's thread never copies a large reply.
    std::function<bool(std::string_view)> takeReply;
    // When set, given the reply's Content-Type (empty when it names none)
    // on the thread that received it, before the reply goes to the
    // window's thread.
    std::function<void(std::string_view)> takeContentType;

    // When not empty, the fetch posts these bytes (a web page's form data,
    // application/x-www-form-urlencoded) instead of asking with GET.
    std::string postBody;

    bool IsWebPage() const noexcept { return webCookies != nullptr; }
};

// The well-formed header lines of a text whose lines end in LF or CR LF,
// each ending in CR LF. Left out: lines without a colon, a name that is not
// an HTTP token, a value with control characters (a lone CR among them) or
// bytes past ASCII, and the headers that frame the message, which the
// exchange writes itself (Host, Content-Length, Transfer-Encoding,
// Connection).
std::string ZeHeaderLines(std::string_view text);

// Calls take with the name and the value (without the spaces around it) of
// each line ZeHeaderLines keeps of text.
void ZeForEachHeader(std::string_view text, const std::function<void(std::string_view, std::string_view)>& take);
