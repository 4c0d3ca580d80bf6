// Request format: URL parsing, the request line and header block byte for
// byte, query and form pairs, credentials, and refusing line breaks.
#include <gtest/gtest.h>

#include "http_text.h"
#include "ze_httpdata.h"

namespace {

// Builds requests from URLs and compares what they would send with exact text. Most tests start
// from this helper, which sets the defaults and then parses the URL, and many use Head to join the
// request line to the header block. The others read single parts back: URL pieces, arguments, form
// data and headers. Each request is a local object, so no test depends on another.
Ze_HttpSend DefaultRequest(const char16_t* url) {
    Ze_HttpSend request;
    request.SetDefault();
    request.ParseUrl(url);
    return request;
}

// The null stands for no chosen authorisation method, in which case credentials go out as BASIC;
// the digest check calls GetHeaderStr itself to name one.
std::string Head(Ze_HttpSend& request, const char16_t* method) {
    return Text(request.GetHttpStr(method)) + Text(request.GetHeaderStr(method, nullptr));
}

TEST(RequestFormat, GetIsExactAndNeverWritesDefaultPorts) {
    Ze_HttpSend request = DefaultRequest(u"http://127.0.0.1:8765/app/start.xml");
    request.SetAgent(u"Aldervane 1.0; test");
    // The whole text is compared, so header order, letter case and the closing blank line are all
    // fixed here. The port appears in HOST because 8765 is not the default of http.
    EXPECT_EQ(Head(request, u"GET"),
              "GET /app/start.xml HTTP/1.1\r\n"
              "HOST: 127.0.0.1:8765\r\n"
              "ACCEPT: */*\r\n"
              "Cache-Control: no-cache\r\n"
              "Connection: close\r\n"
              "Accept-Encoding: gzip, deflate\r\n"
              "User-Agent: Aldervane 1.0; test\r\n"
              "\r\n");
    // The port is left out as well when the URL spells out the default of its scheme, 80 for http
    // or 443 for https.
    for (const char16_t* url : {u"http://h:80/x", u"https://h/x", u"https://h:443/x"}) {
        Ze_HttpSend r = DefaultRequest(url);
        EXPECT_EQ(Text(r.GetHostStr(1)), "h") << Text(url);
    }
}

TEST(RequestFormat, UrlTable) {
    struct Case {
        const char16_t* url;
        // 0 means a path was read, 1 that the URL ended after the host, and -1 that it was
        // refused.
        int result;
        const char* scheme;
        const char* host;
        int port;
        const char* path;
        int args;
    };
    // Refused URLs leave scheme, host, port and path at their defaults. A missing scheme means
    // http, and a missing host is accepted if there is a path. In the row with "..", the host
    // becomes lower case and "/a b/../c" is resolved to "/c".
    const Case cases[] = {
        {u"http://h:8080/a/b.jsp?x=1&y=2", 0, "http", "h", 8080, "/a/b.jsp", 2},
        {u"https://h/p", 0, "https", "h", 443, "/p", 0},
        {u"HTTPS://h", 1, "https", "h", 443, "", 0},
        {u"http://h:8080", 1, "http", "h", 8080, "", 0},
        {u"h/p", 0, "http", "h", 80, "/p", 0},
        {u"h:8080/p", 0, "http", "h", 8080, "/p", 0},
        {u"/only/path?q=1", 0, "http", "", 80, "/only/path", 1},
        {u"http://", -1, "http", "", 80, "", 0},
        {u"http://127.0.0.1:1@localhost:2/x", -1, "http", "", 80, "", 0},
        {u"http://h:1:2/x", -1, "http", "", 80, "", 0},
        {u"http://[::1]:8080/x", -1, "http", "", 80, "", 0},
        {u"http://h:99999/x", -1, "http", "", 80, "", 0},
        {u"http://H/a b/../c?x=1 2", 0, "http", "h", 80, "/c", 1},
        {u"", -1, "http", "", 80, "", 0},
    };
    for (const Case& c : cases) {
        Ze_HttpSend r;
        r.SetDefault();
        EXPECT_EQ(r.ParseUrl(c.url), c.result) << Text(c.url);
        EXPECT_EQ(Text(r.GetInternetProtocol()), c.scheme) << Text(c.url);
        EXPECT_EQ(Text(r.GetUrlHost()), c.host) << Text(c.url);
        EXPECT_EQ(r.GetUrlPort(), c.port) << Text(c.url);
        EXPECT_EQ(Text(r.GetPath()), c.path) << Text(c.url);
        EXPECT_EQ(r.GetArgCount(), c.args) << Text(c.url);
    }
    Ze_HttpSend r = DefaultRequest(u"http://h:8080/a/b.jsp?x=1&y=2");
    EXPECT_EQ(Text(r.GetHttpStr(u"GET")), "GET /a/b.jsp?x=1&y=2 HTTP/1.1\r\n");
    EXPECT_EQ(Text(r.GetUrlStr(1)), "http://h:8080/a/b.jsp?x=1&y=2");
    // The path itself stays empty for such a URL; the "/" is put in only when the request line is
    // written. The method is turned to upper case there too.
    Ze_HttpSend bare = DefaultRequest(u"http://h");
    EXPECT_EQ(Text(bare.GetHttpStr(u"get")), "GET / HTTP/1.1\r\n");
}

// A web page's request line carries the path and query read, percent-
// encoded, whatever is added later: a raw space never reaches it.
TEST(RequestFormat, AWebPagesRequestLineIsTheTargetAsRead) {
    // The space becomes %20, but %7e is left as read rather than decoded and encoded again. The
    // fragment is dropped, and the argument added afterwards does not show in the line.
    Ze_HttpSend r = DefaultRequest(u"http://h:81/png/a b?x=1 2&y=%7e#frag");
    r.SendTargetAsRead();
    r.AddArg(u"added", u"later");
    EXPECT_EQ(Text(r.GetHttpStr(u"GET")), "GET /png/a%20b?x=1%202&y=%7e HTTP/1.1\r\n");
    EXPECT_EQ(Text(r.GetHostStr(1)), "h:81");
    Ze_HttpSend bare = DefaultRequest(u"http://h");
    bare.SendTargetAsRead();
    EXPECT_EQ(Text(bare.GetHttpStr(u"GET")), "GET / HTTP/1.1\r\n");
}

TEST(RequestFormat, QueryValuesAreDecodedOnceAndBackslashesKept) {
    // Names are decoded as well as values, so %6Eame is found as "name". An argument without '='
    // is kept with an empty value.
    Ze_HttpSend r = DefaultRequest(u"http://h/p?v=%41&path=a\\b&%6Eame=x y&lone");
    ASSERT_EQ(r.GetArgCount(), 4);
    EXPECT_EQ(Text(r.GetArgValue(u"v")), "A");
    EXPECT_EQ(Text(r.GetArgValue(u"path")), "a\\b");
    EXPECT_EQ(Text(r.GetArgValue(u"name")), "x y");
    EXPECT_EQ(r.GetArgIndex(u"lone"), 3);
    // Writing encodes again: the backslash becomes %5C and the space %20, while %41 goes out as a
    // plain A.
    EXPECT_EQ(Text(r.GetArgStr(1)), "v=A&path=a%5Cb&name=x%20y&lone=");
}

TEST(RequestFormat, PostCarriesTypeAndLengthGetNeither) {
    Ze_HttpSend r = DefaultRequest(u"http://h/svc");
    const std::string post = Head(r, u"POST");
    // No data has been added yet, and POST still sends both lines, with an empty type and a length
    // of 0.
    EXPECT_NE(post.find("Content-Type: \r\nContent-Length: 0\r\n"), std::string::npos);
    const std::string get = Head(r, u"GET");
    EXPECT_EQ(get.find("Content-"), std::string::npos);

    r.AddData(u"a b", u"1&2");
    r.AddData(u"k", u"");
    // CreatePostContents builds the body from the pairs, so it has to run before the head that
    // states its length. The '&' inside the value is written as %26, which keeps it apart from the
    // separator; the encoded text has 14 bytes.
    EXPECT_EQ(r.CreatePostContents(), 14);
    EXPECT_EQ(Bytes(r.GetContents()), "a%20b=1%262&k=");
    EXPECT_NE(Head(r, u"POST").find("Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 14\r\n"),
              std::string::npos);

    Ze_HttpSend parsed;
    // The way back: the same form text is split into pairs and then decoded, so %26 does not end
    // the first value. The last value is a single backslash.
    const std::string form = "a%20b=1%262&k=&x=\\";
    parsed.AddDataStr(Ze_Buffer(reinterpret_cast<const unsigned char*>(form.data()), static_cast<long>(form.size())));
    ASSERT_EQ(parsed.GetDataCount(), 3);
    EXPECT_EQ(Text(parsed.GetDataValue(u"a b")), "1&2");
    EXPECT_EQ(Text(parsed.GetDataValue(u"x")), "\\");
}

TEST(RequestFormat, UserHeadersSuppressBuiltOnes) {
    Ze_HttpSend r = DefaultRequest(u"http://h:81/p");
    r.AddCookie(u"a", u"1");
    r.AddCookie(u"b", u"2");
    r.SetAuth(u"user", u"pw");
    std::string head = Head(r, u"GET");
    EXPECT_NE(head.find("HOST: h:81\r\n"), std::string::npos);
    EXPECT_NE(head.find("Cookie: a=1; b=2\r\n"), std::string::npos);
    EXPECT_NE(head.find("Authorization: BASIC dXNlcjpwdw==\r\n"), std::string::npos);

    // A header added by the caller replaces the built one of the same name in any letter case. The
    // searches below are case-sensitive and look for the built spelling and value, so the caller's
    // own lines do not match them.
    r.AddHeader(u"host", u"other");
    r.AddHeader(u"cookie", u"z=9");
    r.AddHeader(u"AUTHORIZATION", u"x");
    head = Head(r, u"GET");
    EXPECT_EQ(head.find("HOST: h"), std::string::npos);
    EXPECT_EQ(head.find("Cookie: a=1"), std::string::npos);
    EXPECT_EQ(head.find("Authorization: BASIC"), std::string::npos);

    Ze_HttpSend digest = DefaultRequest(u"http://h/p");
    // The one-argument form takes finished credentials, which are sent unencoded after the method
    // name.
    digest.SetAuth(u"credentials");
    EXPECT_NE(Text(digest.GetHeaderStr(u"GET", u"digest")).find("Authorization: DIGEST credentials\r\n"),
              std::string::npos);
}

TEST(RequestFormat, AgentMovesToTheEndAndHeaderFlagDropsDefaults) {
    Ze_HttpSend r;
    r.SetDefault();
    r.SetAgent(u"me");
    // The agent is set after the defaults and must stand last, with the count at five.
    const char* order[] = {"ACCEPT", "Cache-Control", "Connection", "Accept-Encoding", "User-Agent"};
    ASSERT_EQ(r.GetHeaderCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Text(r.GetHeaderID(i)), order[i]);
    EXPECT_EQ(Text(r.GetAgent()), "me");
    r.AddHeader(u"X-Keep", u"1");
    // Flag 0 removes all five headers listed above, the agent set by the caller among them, and
    // keeps only X-Keep.
    r.SetDefaultHeaderFlag(0);
    ASSERT_EQ(r.GetHeaderCount(), 1);
    EXPECT_EQ(Text(r.GetHeaderID(0)), "X-Keep");
}

TEST(RequestFormat, LineBreaksAnywhereAreFound) {
    struct Case {
        const char* what;
        // Lambdas without captures convert to this plain function pointer, so each row can spoil
        // one part of a request.
        void (*spoil)(Ze_HttpSend&);
    };
    const Case cases[] = {
        {"header value",
         [](Ze_HttpSend& r) {
             r.AddHeader(u"X", u"a\r\nInjected: 1");
         }},
        {"header name",
         [](Ze_HttpSend& r) {
             r.AddHeader(u"X\n", u"a");
         }},
        {"cookie",
         [](Ze_HttpSend& r) {
             r.AddCookie(u"c", u"v\r");
         }},
        {"argument",
         [](Ze_HttpSend& r) {
             // The length 3 is given because the text holds a null character, at which a search
             // for the end would stop. It has neither CR nor LF, so a null counts as a line break
             // here.
             r.AddArg(u"a", Ze_WString(u"x\0y", 3));
         }},
        {"path",
         [](Ze_HttpSend& r) {
             r.SetPath(u"/p\r\n");
         }},
    };
    for (const Case& c : cases) {
        Ze_HttpSend r = DefaultRequest(u"http://h/p");
        // Checked before the spoiling, so that the 1 below can only come from the part just
        // changed.
        EXPECT_EQ(r.HasLineBreaks(), 0);
        c.spoil(r);
        EXPECT_EQ(r.HasLineBreaks(), 1) << c.what;
    }
}

TEST(RequestFormat, SetAndAppendMerge) {
    Ze_HttpSend a = DefaultRequest(u"http://h:81/p?x=1");
    Ze_HttpSend b;
    // Set fills a request that never had defaults of its own, and it takes over the URL, the
    // argument and all five headers.
    b.Set(a);
    EXPECT_EQ(Text(b.GetUrlStr(1)), "http://h:81/p?x=1");
    EXPECT_EQ(b.GetHeaderCount(), 5);

    Ze_HttpSend c;
    c.AddArg(u"x", u"");
    c.AddArg(u"y", u"2");
    c.AddHeader(u"ACCEPT", u"");
    a.Append(c);
    EXPECT_EQ(a.GetArgCount(), 2);  // x present with an empty value: not added again
    EXPECT_EQ(Text(a.GetHeaderValue(u"ACCEPT")), "*/*");
}

}  // namespace
