// Our double-byte tables against glibc iconv, which served these pages
// before: every single byte and lead/trail pair decoded, every BMP character
// encoded. iconv runs in child processes, since its converters can fault on
// some bytes; a child that dies marks the item it was on as iconv's fault and
// a new child goes on behind it. Only differences that are not documented
// choices of ours are reported.
#include <iconv.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "osl/nls/nls.h"

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFF;
constexpr const char* kUtf16Name = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

struct Page {
    unsigned int cp;
    const char* iconvName;
};
constexpr Page kPages[] = {{932, "CP932"}, {936, "CP936"}, {949, "CP949"}, {950, "CP950"}};

// Converts in with a fresh iconv state; the output as a number (big-endian
// bytes for a code, the unit for UTF-16), kNone unless all of in converts.
std::uint32_t IconvOne(iconv_t cd, const std::string& in, bool toUtf16) {
    char out[16];
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = out;
    std::size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
        return kNone;
    const std::size_t n = sizeof out - outLeft;
    if (toUtf16) {
        if (n != 2)
            return kNone;
        char16_t unit;
        std::memcpy(&unit, out, 2);
        return unit;
    }
    if (n == 0 || n > 2)
        return kNone;
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < n; ++i)
        code = code << 8 | static_cast<unsigned char>(out[i]);
    return code;
}

// iconv's result for input(i), i < count, converted from one encoding to
// another in child processes. faults receives the items a child died on;
// their result is kNone.
std::vector<std::uint32_t> IconvInChildren(const char* to, const char* from, std::size_t count,
                                           const std::function<std::string(std::size_t)>& input,
                                           std::vector<std::size_t>& faults) {
    const bool toUtf16 = std::string(to) == kUtf16Name;
    std::vector<std::uint32_t> results(count, kNone);
    std::size_t next = 0;
    while (next < count) {
        int fds[2];
        if (pipe(fds) != 0) {
            ADD_FAILURE() << "pipe";
            break;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            ADD_FAILURE() << "fork";
            close(fds[0]);
            close(fds[1]);
            break;
        }
        if (pid == 0) {
            close(fds[0]);
            iconv_t cd = iconv_open(to, from);
            if (cd == reinterpret_cast<iconv_t>(-1))
                _exit(2);
            for (std::size_t i = next; i < count; ++i) {
                const std::uint32_t r = IconvOne(cd, input(i), toUtf16);
                if (write(fds[1], &r, sizeof r) != static_cast<ssize_t>(sizeof r))
                    _exit(2);
            }
            _exit(0);
        }
        close(fds[1]);
        std::uint32_t r;
        while (next < count && read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r))
            results[next++] = r;
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (next < count) {
            if (!WIFSIGNALED(status)) {
                ADD_FAILURE() << "iconv child stopped without a fault";
                break;
            }
            faults.push_back(next++);
        }
    }
    return results;
}

bool IsFault(const std::vector<std::size_t>& faults, std::size_t i) {
    return std::find(faults.begin(), faults.end(), i) != faults.end();
}

// The bytes of decode item i: 80..FF alone, then lead 81..FE with trail 40..FF.
std::string DecodeItem(std::size_t i) {
    if (i < 0x80)
        return std::string(1, static_cast<char>(0x80 + i));
    i -= 0x80;
    return {static_cast<char>(0x81 + i / 0xC0), static_cast<char>(0x40 + i % 0xC0)};
}
constexpr std::size_t kDecodeItems = 0x80 + 0x7E * 0xC0;

std::uint32_t OurDecode(unsigned int cp, const std::string& bytes) {
    char16_t out[4];
    int n = osl::MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), out, 4);
    return n == 1 && out[0] != 0xFFFD ? out[0] : kNone;
}

std::uint32_t OurEncode(unsigned int cp, char16_t unit) {
    char out[4];
    osl::BOOL usedDefault = osl::FALSE;
    int n = osl::WideCharToMultiByte(cp, 0, &unit, 1, out, 4, nullptr, &usedDefault);
    if (usedDefault || n < 1 || n > 2)
        return kNone;
    return n == 1 ? static_cast<unsigned char>(out[0])
                  : static_cast<std::uint32_t>(static_cast<unsigned char>(out[0]) << 8 |
                                               static_cast<unsigned char>(out[1]));
}

// Where ours differs from iconv by choice: 932's single bytes 80, A0, FD, FE,
// FF are mapped as the platform page maps them.
const std::set<std::uint32_t> kCp932DecodeChoices = {0x80, 0xA0, 0xFD, 0xFE, 0xFF};
const std::set<std::uint32_t> kCp932EncodeChoices = {0x0080, 0xF8F0, 0xF8F1, 0xF8F2, 0xF8F3};

TEST(DbcsAgainstIconv, EveryByteAndPairDecodesAlike) {
    for (const Page& page : kPages) {
        SCOPED_TRACE(page.cp);
        std::vector<std::size_t> faults;
        const auto theirs = IconvInChildren(kUtf16Name, page.iconvName, kDecodeItems, DecodeItem, faults);
        for (std::size_t f : faults)
            std::printf("  iconv %s faulted on %02X...\n", page.iconvName,
                        static_cast<unsigned char>(DecodeItem(f)[0]));
        std::vector<std::string> differences;
        for (std::size_t i = 0; i < kDecodeItems; ++i) {
            const std::string bytes = DecodeItem(i);
            const std::uint32_t ours = OurDecode(page.cp, bytes);
            if (ours == theirs[i] || IsFault(faults, i))
                continue;
            if (page.cp == 932 && bytes.size() == 1 && kCp932DecodeChoices.count(static_cast<unsigned char>(bytes[0])))
                continue;
            differences.push_back(::testing::PrintToString(bytes));
        }
        EXPECT_TRUE(differences.empty()) << differences.size() << " differ, first " << differences.front();
    }
}

TEST(DbcsAgainstIconv, EveryCharacterEncodesAlike) {
    for (const Page& page : kPages) {
        SCOPED_TRACE(page.cp);
        std::vector<std::size_t> faults;
        // BMP units 0080..FFFF without the surrogates.
        auto unitOf = [](std::size_t i) {
            return static_cast<char16_t>(i < 0xD780 ? 0x80 + i : 0xE000 + (i - 0xD780));
        };
        const std::size_t count = 0xD780 + 0x2000;
        const auto theirs = IconvInChildren(
            page.iconvName, kUtf16Name, count,
            [&](std::size_t i) {
                const char16_t unit = unitOf(i);
                return std::string(reinterpret_cast<const char*>(&unit), sizeof unit);
            },
            faults);
        std::vector<std::uint32_t> differences;
        for (std::size_t i = 0; i < count; ++i) {
            const char16_t unit = unitOf(i);
            if (OurEncode(page.cp, unit) == theirs[i] || IsFault(faults, i))
                continue;
            if (page.cp == 932 && kCp932EncodeChoices.count(unit))
                continue;
            differences.push_back(unit);
        }
        EXPECT_TRUE(differences.empty()) << differences.size() << " differ, first U+" << std::hex
                                         << differences.front();
    }
}

}  // namespace
