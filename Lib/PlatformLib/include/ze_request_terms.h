// What a requester asks of its transfers besides the address: header lines
// sent with its HTTP requests, the most bytes a reply may have, and what
// becomes of a reply past them. Header
// lines come from outside (a form's text), so they are checked where they
// are made and again where they are sent: a line that could change the
// request beyond adding one header never reaches the wire.
#pragma once

#include <functional>
#include <string>
#include <string_view>

struct Ze_RequestTerms {
    // "Name: value" lines, each ending in CR LF, as ZeHeaderLines makes them.
    std::string headerLines;
    // The most bytes of the reply's body; 0 leaves the adapter's own bound.
    long long replyCap = 0;
    // A reply past replyCap is cut there and taken as it stands (its first
    // replyCap bytes); otherwise it fails.
    bool cutReply = false;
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
