// The secured channel against the test gate: sessions, blocks both ways,
// hostile gates and replies, the end of a session.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "gate_client.h"
#include "gate_process.h"
#include "osl/activex/secured_channel_factory.h"
#include "osl/activex/com_ptr.h"
#include "wire_text_internal.h"

namespace {

// Widens byte by byte, one UTF-16 unit per char, which is right for ASCII such as gate addresses
// and base64url blocks. It does not decode UTF-8: where char is signed, the byte 0xE9 would become
// 0xFFE9.
std::u16string Wide(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}
// Keeps the low eight bits of each unit, so it loses nothing for base64url ciphers and
// percent-encoded plain text, which are both ASCII.
std::string Narrow(const std::u16string& text) {
    return std::string(text.begin(), text.end());
}

// The certificate folder and the reply file are shared by the whole suite, while googletest builds
// a new fixture for each test, so the host's counters start afresh every time.
class ChannelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_certificates = GateProcess::TemporaryFolder("xgate_certs");
        s_reply = s_certificates + "/reply.xml";
        // The blank, quotes, angle brackets and ampersand must be percent-encoded on the way, and
        // the long run of x makes the reply big enough to be cut into several blocks. The
        // temporary stream closes at the end of this statement, so the file is complete before a
        // gate reads it.
        std::ofstream(s_reply) << "<?xml version=\"1.0\"?><ROOT a=\"1 & 2\">" << std::string(4000, 'x') << "</ROOT>";
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(s_certificates); }

    // A channel with the test host, trusting the gate's anchor.
    osl::ComPtr<osl::ISecuredChannel> MakeChannel(const GateProcess& gate) {
        return MakeChannelTrusting(gate.AnchorFile());
    }
    osl::ComPtr<osl::ISecuredChannel> MakeChannelTrusting(const std::string& anchorFile) {
        // The variable belongs to the whole process and is set before the channel is created. A
        // second call replaces the value for code that reads it later, so keep this order when a
        // test makes two channels.
        setenv("ZE_XGATE_CA_FILE", anchorFile.c_str(), 1);
        osl::ComPtr<osl::ISecuredChannel> channel =
            osl::ComPtr<osl::IUnknown>::Adopt(osl::activex_detail::CreateSecuredChannel())
                .As<osl::ISecuredChannel>(osl::IID_ISecuredChannel);
        EXPECT_TRUE(channel);
        // The channel is handed the address of the fixture's host. Tests hold their channels in
        // local variables, which go away before the fixture does, so the host outlives them.
        channel.As<osl::ISecuredChannelSetup>(osl::IID_ISecuredChannelSetup)->SetHost(&host);
        return channel;
    }

    static std::int32_t LastError(osl::ISecuredChannel& channel) {
        // Starts at a value that is neither success nor an expected code, so a call that leaves it
        // unwritten shows up in the comparison.
        std::int32_t code = -1;
        EXPECT_EQ(channel.LastErrorCode(&code), osl::S_OK);
        return code;
    }

    // A secured GET of the servlet Canned; the reply page.
    std::string Call(osl::ISecuredChannel& channel, const GateProcess& gate) {
        std::u16string cipher;
        // Failures do not show in the return value: the tests expect S_OK even then, with an empty
        // cipher and the reason in LastErrorCode. That is why the next check prints the code.
        EXPECT_EQ(channel.BlockEncipher(Wide(gate.Address()), u"/servlets/Canned", u"a=1", u"GET", &cipher), osl::S_OK);
        EXPECT_FALSE(cipher.empty()) << LastError(channel);
        std::string page;
        // The cipher can stand in the query as it is, because base64url uses no character that
        // needs escaping. This request goes straight to the gate and not through the host, so it
        // leaves host.posts alone.
        EXPECT_TRUE(GateRequest(gate.Port(), "GET", "/app/servlets/Canned?q=" + Narrow(cipher), "", page));
        return page;
    }

    static inline std::string s_certificates;
    static inline std::string s_reply;
    TestHost host;
};

// A second spelling of the encoding, kept apart from the channel's own UrlEncode so that a mistake
// there cannot also hide in the expected text.
std::string UrlEncoded(const std::string& bytes) {
    std::string text;
    // The unsigned type keeps isalnum within its defined range and stops %02X from printing a
    // sign-extended value for bytes above 0x7F.
    for (const unsigned char c : bytes) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            text += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the closing zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            text += hex;
        }
    }
    return text;
}

TEST_F(ChannelTest, RequestAndReplyCrossTheGate) {
    GateProcess gate(s_certificates, "--reply " + s_reply);
    ASSERT_NE(gate.Port(), 0);
    auto channel = MakeChannel(gate);
    const std::string page = Call(*channel, gate);
    const auto blocks = BlocksOfPage(page);
    // At least two blocks are needed, or the loop below would not show that pieces join up in
    // order.
    ASSERT_GE(blocks.size(), 2u);
    std::string plain;
    // Blocks must be opened in page order, since a block that comes again or out of order is
    // refused.
    for (const std::string& block : blocks) {
        std::u16string piece;
        EXPECT_EQ(channel->BlockDecipher(Wide(gate.Address()), Wide(block), &piece), osl::S_OK);
        ASSERT_FALSE(piece.empty()) << LastError(*channel);
        plain += Narrow(piece);
    }
    std::ifstream in(s_reply);
    // The blocks carry the reply percent-encoded, so the file is encoded before comparing: its
    // first characters "<?xml" arrive as "%3C%3Fxml".
    EXPECT_EQ(plain, UrlEncoded(std::string(std::istreambuf_iterator<char>(in), {})));
    EXPECT_EQ(LastError(*channel), 0);
    // One handshake serves every call of the session.
    (void)Call(*channel, gate);
    // The host counts what the channel itself posts. Both calls sent their GET past the host, so
    // the one post is the handshake of the first call.
    EXPECT_EQ(host.posts, 1);

    // The same blocks again are replays.
    std::u16string again;
    EXPECT_EQ(channel->BlockDecipher(Wide(gate.Address()), Wide(blocks[0]), &again), osl::S_OK);
    EXPECT_TRUE(again.empty());
    EXPECT_EQ(LastError(*channel), osl::XG_E_BLOCK_REPLAYED);
    std::u16string message;
    EXPECT_EQ(channel->LastErrorMessage(&message), osl::S_OK);
    // The message is percent-encoded too, with %20 for each blank.
    EXPECT_EQ(message, u"the%20block%20was%20replayed%20or%20reordered");
}

TEST_F(ChannelTest, HostileGatesAreRefusedAtTheHandshake) {
    const struct {
        const char* mode;
        std::int32_t code;
    } cases[] = {
        {"wrongname", osl::XG_E_CERT_NAME},
        {"expired", osl::XG_E_CERT_UNTRUSTED},
        {"unknown", osl::XG_E_CERT_UNTRUSTED},
        {"badsig", osl::XG_E_HANDSHAKE_SIGNATURE},
    };
    // Each case starts its own gate and channel, so no session or error is carried from one mode
    // to the next.
    for (const auto& c : cases) {
        GateProcess gate(s_certificates, std::string("--mode ") + c.mode);
        auto channel = MakeChannel(gate);
        // Filled beforehand, so that an empty text afterwards proves the channel cleared it.
        std::u16string cipher = u"x";
        EXPECT_EQ(channel->BlockEncipher(Wide(gate.Address()), u"/servlets/A", u"data", u"POST", &cipher), osl::S_OK);
        EXPECT_TRUE(cipher.empty()) << c.mode;
        EXPECT_EQ(LastError(*channel), c.code) << c.mode;
    }
}

TEST_F(ChannelTest, NoGateIsTrustedWithoutAnAnchor) {
    GateProcess gate(s_certificates);
    auto channel = MakeChannel(gate);
    auto untrusting = MakeChannelTrusting("");
    std::u16string cipher;
    EXPECT_EQ(untrusting->BlockEncipher(Wide(gate.Address()), u"/servlets/A", u"d", u"GET", &cipher), osl::S_OK);
    EXPECT_TRUE(cipher.empty());
    EXPECT_EQ(LastError(*untrusting), osl::XG_E_CERT_UNTRUSTED);
    // A gate that cannot be reached.
    EXPECT_EQ(channel->BlockEncipher(u"127.0.0.1:1", u"/servlets/A", u"d", u"GET", &cipher), osl::S_OK);
    EXPECT_TRUE(cipher.empty());
    EXPECT_EQ(LastError(*channel), osl::XG_E_GATE_UNREACHABLE);
}

TEST_F(ChannelTest, HostileRepliesAreRefused) {
    const struct {
        const char* mode;
        // Index of the first block that must be refused; those before it must still open. With 1,
        // block 0 gives text and block 1 gives none.
        std::size_t failingBlock;
        std::int32_t code;
    } cases[] = {
        {"replay", 1, osl::XG_E_BLOCK_REPLAYED},
        {"reorder", 1, osl::XG_E_BLOCK_REPLAYED},
        {"alter", 0, osl::XG_E_BLOCK_TAMPERED},
        {"oversized", 0, osl::XG_E_BLOCK_TOO_LARGE},
    };
    for (const auto& c : cases) {
        GateProcess gate(s_certificates, "--reply " + s_reply + " --mode " + c.mode);
        auto channel = MakeChannel(gate);
        const auto blocks = BlocksOfPage(Call(*channel, gate));
        // Guards the indexing below: the page must hold the failing block itself.
        ASSERT_GT(blocks.size(), c.failingBlock) << c.mode;
        for (std::size_t i = 0; i <= c.failingBlock; ++i) {
            std::u16string plain;
            EXPECT_EQ(channel->BlockDecipher(Wide(gate.Address()), Wide(blocks[i]), &plain), osl::S_OK);
            // The loop ends at the failing block, so the error code read after it belongs to that
            // block and not to a later one.
            EXPECT_EQ(plain.empty(), i == c.failingBlock) << c.mode << " block " << i;
        }
        EXPECT_EQ(LastError(*channel), c.code) << c.mode;
    }
}

TEST_F(ChannelTest, EndSessionTellsTheGateAndForgetsTheKeys) {
    GateProcess gate(s_certificates, "--reply " + s_reply);
    auto channel = MakeChannel(gate);
    const auto blocks = BlocksOfPage(Call(*channel, gate));
    ASSERT_FALSE(blocks.empty());
    std::int32_t answer = -1;
    EXPECT_EQ(channel->EndSession(Wide(gate.Address()), &answer), osl::S_OK);
    EXPECT_EQ(answer, 0);
    // One post for the handshake and one that tells the gate of the end.
    EXPECT_EQ(host.posts, 2);
    std::u16string plain;
    EXPECT_EQ(channel->BlockDecipher(Wide(gate.Address()), Wide(blocks[0]), &plain), osl::S_OK);
    EXPECT_TRUE(plain.empty());
    // Deciphering does not open a session by itself; it reports that there is none. Enciphering
    // does open one, as the third post below shows.
    EXPECT_EQ(LastError(*channel), osl::XG_E_NO_SESSION);
    // The next call opens a new session.
    EXPECT_FALSE(BlocksOfPage(Call(*channel, gate)).empty());
    EXPECT_EQ(host.posts, 3);
    // Ending a gate without a session tells nobody.
    EXPECT_EQ(channel->EndSession(u"0", &answer), osl::S_OK);
    EXPECT_EQ(host.posts, 3);
}

// Threads share one session: one handshake, and no counter (so no nonce)
// is handed out twice.
TEST_F(ChannelTest, ThreadsShareTheSessionWithoutReusingACounter) {
    GateProcess gate(s_certificates);
    auto channel = MakeChannel(gate);
    constexpr int kThreads = 4;
    constexpr int kBlocks = 25;
    // Sized before the threads start, so each thread appends to its own inner list and no lock is
    // needed.
    std::vector<std::vector<std::u16string>> ciphers(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The index is captured by value because the loop goes on changing it while the thread
        // runs.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kBlocks; ++i) {
                std::u16string cipher;
                (void)channel->BlockEncipher(Wide(gate.Address()), u"/servlets/A", u"d", u"GET", &cipher);
                ciphers[static_cast<std::size_t>(t)].push_back(cipher);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(host.posts, 1);
    std::set<std::string> counters;
    for (const auto& list : ciphers) {
        for (const std::u16string& cipher : list) {
            const auto sealed = osl::activex_detail::Base64UrlDecode(Narrow(cipher));
            // A cipher decodes to 16 bytes of session id, 8 bytes of counter and then the sealed
            // data, so it must be longer than 24 bytes. A failed call left an empty text, which
            // decodes to nothing and is caught here.
            ASSERT_TRUE(sealed && sealed->size() > 24);
            counters.insert(sealed->substr(16, 8));
        }
    }
    // Four threads with 25 blocks each must give 100 different counters; a repeated one would make
    // the set smaller.
    EXPECT_EQ(counters.size(), static_cast<std::size_t>(kThreads * kBlocks));
}

TEST_F(ChannelTest, ErrorsAreKeptPerThread) {
    GateProcess gate(s_certificates, "--mode badsig");
    auto channel = MakeChannel(gate);
    std::u16string cipher;
    EXPECT_EQ(channel->BlockEncipher(Wide(gate.Address()), u"/servlets/A", u"d", u"GET", &cipher), osl::S_OK);
    std::int32_t other = -1;
    // The join makes the other thread's result ready to read. It sees 0 although this thread's
    // handshake has just failed, and its query leaves this thread's code in place.
    std::thread([&] { channel->LastErrorCode(&other); }).join();
    EXPECT_EQ(other, 0);
    EXPECT_EQ(LastError(*channel), osl::XG_E_HANDSHAKE_SIGNATURE);
}

}  // namespace
