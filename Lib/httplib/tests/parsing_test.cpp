// Parsing of reply heads and received requests: status lines, header
// lines, cookies, and what an incomplete head leaves behind.
#include <gtest/gtest.h>

#include <cstring>

#include "http_text.h"
#include "ze_httpdata.h"

namespace {

// Feeds reply and request heads to the parsers as bytes and reads back the status, headers,
// cookies and credentials. ParseHeader returns how many bytes it consumed, so a body starts at
// that offset. The tests go from complete heads to incomplete ones, then to single status lines
// through ParseHttpStr, received requests and bare cookie strings. This helper measures with
// strlen, so the closing null is not part of the input.
long Parse(Ze_HttpRecv& reply, const char* text) {
    return reply.ParseHeader(text, static_cast<long>(std::strlen(text)));
}

TEST(ResponseParsing, StatusAndHeadersInOrder) {
    Ze_HttpRecv reply;
    const char* head = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 10\r\n\r\nbody";
    // The 4 is the length of "body": the count ends just after the blank line.
    EXPECT_EQ(Parse(reply, head), static_cast<long>(std::strlen(head) - 4));
    EXPECT_EQ(reply.GetReturnCode(), 200);
    EXPECT_EQ(Text(reply.GetContentsType()), "text/xml");
    ASSERT_EQ(reply.GetHeaderCount(), 2);
    EXPECT_EQ(Text(reply.GetHeaderID(0)), "Content-Type");
    EXPECT_EQ(Text(reply.GetHeaderID(1)), "Content-Length");
    EXPECT_EQ(reply.GetRecvContentsLength(), 10);
}

TEST(ResponseParsing, HeaderValuesKeepWhatFollowsOneBlank) {
    Ze_HttpRecv reply;
    // Bare newlines end lines here. One blank after the colon is dropped, so "B:  y" keeps the
    // second one. The line without a colon and the one with an empty name are skipped, which
    // leaves three headers of five lines.
    Parse(reply, "HTTP/1.0 404 Not Found\nA:x\nB:  y\nX-Path: a\\b\nbroken line\n:novalue\n\n");
    EXPECT_EQ(reply.GetReturnCode(), 404);
    ASSERT_EQ(reply.GetHeaderCount(), 3);
    EXPECT_EQ(Text(reply.GetHeaderValue(u"a")), "x");
    EXPECT_EQ(Text(reply.GetHeaderValue(u"B")), " y");
    EXPECT_EQ(Text(reply.GetHeaderValue(u"x-path")), "a\\b");
}

TEST(ResponseParsing, SetCookieGivesItsFirstPairOnly) {
    Ze_HttpRecv reply;
    // Each Set-Cookie line gives one cookie, its attributes being ignored, while the Cookie line
    // gives all its pairs: 1 + 1 + 2 = 4. None of these lines is kept as a header.
    Parse(reply,
          "HTTP/1.1 200 OK\r\nSet-Cookie: SID=1; path=/; HttpOnly\r\nset-cookie: A=2\r\nCookie: c=3; d=4\r\n\r\n");
    ASSERT_EQ(reply.GetCookieCount(), 4);
    const char* names[] = {"SID", "A", "c", "d"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Text(reply.GetCookieID(i)), names[i]);
    EXPECT_EQ(Text(reply.GetCookieValue(u"sid")), "1");
    EXPECT_EQ(reply.GetHeaderCount(), 0);
}

TEST(ResponseParsing, IncompleteHeads) {
    Ze_HttpRecv none;
    // Without a line end even the status line is not consumed, and the code stays at its initial
    // 200 instead of 500.
    EXPECT_EQ(Parse(none, "HTTP/1.1 500 x"), 0);
    EXPECT_EQ(none.GetReturnCode(), 200);
    EXPECT_EQ(none.GetHeaderCount(), 0);

    Ze_HttpRecv open;
    // The status line is complete and counts 18 characters plus the line end, 20 bytes. Location
    // is not stored, because the blank line that closes the header block has not come.
    EXPECT_EQ(Parse(open, "HTTP/1.1 302 Found\r\nLocation: /x\r\n"), 20);
    EXPECT_EQ(open.GetReturnCode(), 302);
    EXPECT_EQ(open.GetHeaderCount(), 0);

    Ze_HttpRecv direct;
    // With no headers, the header text is just the two bytes of the closing line end.
    EXPECT_EQ(Parse(direct, "HTTP/1.1 100 Continue\r\n\r\n"), 25);
    EXPECT_EQ(direct.GetReturnCode(), 100);
    EXPECT_TRUE(direct.GetHeaderStr().GetLength() == 2);
}

TEST(ResponseParsing, StatusLineTable) {
    struct Case {
        const char16_t* line;
        int isStatus;
        long parsed;
        int code;
    };
    // IsStatusLine is stricter than ParseHttpStr: a lower-case name, two blanks or a four-digit
    // code fail the first, yet the second still reads the number. Where no number is found, the
    // code stays 200.
    const Case cases[] = {
        {u"HTTP/1.1 200 OK", 1, 0, 200},  {u"HTTP/1.0 503", 1, 0, 503},
        {u"http/1.1 404 x", 0, 0, 404},   {u"HTTP/1.1  301 Moved", 0, 0, 301},
        {u"HTTP/1.1 2000 x", 0, 0, 2000}, {u"HTTP/1.1", 0, -1, 200},
        {u"SSH-2.0-server", 0, 0, 200},   {u"", 0, 0, 200},
    };
    for (const Case& c : cases) {
        // A new reply for each row, so that a code left by the row before cannot pass for the
        // initial 200.
        Ze_HttpRecv reply;
        EXPECT_EQ(Ze_HttpRecv::IsStatusLine(c.line), c.isStatus) << Text(c.line);
        EXPECT_EQ(reply.ParseHttpStr(c.line), c.parsed) << Text(c.line);
        EXPECT_EQ(reply.GetReturnCode(), c.code) << Text(c.line);
    }
}

TEST(RequestParsing, RequestLineHostAuthorisationAndCookies) {
    Ze_HttpSend request;
    // Host, authorisation and cookies go to fields of their own, which is why X-Other is the only
    // header left in the list.
    const char* head =
        "POST /svc.jsp?a=1 HTTP/1.0\r\nHOST: h:8080\r\nAuthorization: BASIC dXNlcjpwdw==\r\n"
        "Cookie: s=1; t=2\r\nX-Other: v\r\n\r\n";
    EXPECT_EQ(request.ParseHeader(head, static_cast<long>(std::strlen(head))), static_cast<long>(std::strlen(head)));
    EXPECT_EQ(Text(request.GetPath()), "/svc.jsp");
    EXPECT_EQ(Text(request.GetArgValue(u"a")), "1");
    EXPECT_EQ(Text(request.GetProtocol()), "HTTP/1.0");
    EXPECT_EQ(Text(request.GetUrlHost()), "h");
    EXPECT_EQ(request.GetUrlPort(), 8080);
    EXPECT_EQ(Text(request.GetAuth()), "user:pw");
    EXPECT_EQ(Text(request.GetAuthMethod()), "BASIC");
    EXPECT_EQ(request.GetCookieCount(), 2);
    ASSERT_EQ(request.GetHeaderCount(), 1);
    EXPECT_EQ(Text(request.GetHeaderID(0)), "X-Other");

    Ze_HttpSend digest;
    // Credentials of the DIGEST method are kept as they stand, while those of BASIC above are
    // decoded to user:pw.
    digest.SetAuthStr(u"DIGEST abc=1");
    EXPECT_EQ(Text(digest.GetAuth()), "abc=1");
    EXPECT_EQ(digest.ParseHttpStr(u"NOBLANK"), -1);
}

TEST(CookieStrings, PiecesAndDelimiters) {
    Ze_HttpData data;
    // Pieces are trimmed and empty ones dropped, which leaves four. A piece is split at its first
    // '=', so d gets "x=y", but a leading '=' does not split and "=c" is a name as a whole.
    EXPECT_EQ(data.AddCookieStr(u" a=1 ;b; =c;;d=x=y ", u";"), 4);
    EXPECT_EQ(Text(data.GetCookieID(1)), "b");
    EXPECT_EQ(Text(data.GetCookieID(2)), "=c");
    EXPECT_EQ(Text(data.GetCookieValue(u"d")), "x=y");
    // An empty delimiter adds nothing, so the count stays at four.
    EXPECT_EQ(data.AddCookieStr(u"e=1", u""), 4);
    EXPECT_EQ(Text(data.GetCookieStr(1)), "a=1; b=; =c=; d=x=y");
}

}  // namespace
