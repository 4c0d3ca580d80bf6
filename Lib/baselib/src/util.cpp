// Random numbers, debugger output, ticks, last error and raw memory helpers.
#include <cstdlib>
#include <string>

#include "osl/kernel/clock.h"
#include "osl/kernel/debug_output.h"
#include "osl/kernel/last_error.h"
#include "ze_codepage.h"
#include "ze_string.h"
#include "ze_util.h"

// Both bounds are included, and hi < lo gives lo. The fixed seed makes the sequence repeat from
// one program run to the next.
int ze_random(int lo, int hi) {
    // Seeded once: reseeding on every call would answer the same number forever.
    static const bool seeded = (std::srand(0), true);
    (void)seeded;
    // Computed in 64 bits because the full int range has 4294967296 values, too many for an int.
    // For 3 and 5 the span is 3, and the remainder 0..2 is added to 3.
    long long span = static_cast<long long>(hi) - lo + 1;
    if (span < 1)
        return lo;
    return static_cast<int>(lo + std::rand() % span);
}

void ZeDebugMsgv(const char16_t* format, Ze_FormatArgs args) {
    Ze_WString text;
    const char16_t* message = text.Formatv(format, args);
    // Formatv may answer null, which is replaced by an empty text.
    osl::OutputDebugStringW(message != nullptr ? message : u"");
}

void ZeDebugMsg2(const char* file, int line) {
    // "%hs(%d): " with the 8-bit file name in the process code page.
    std::u16string text;
    // The first call only asks for the length; the second one fills the buffer.
    int units = ZeToUnicode(nullptr, 0, file, -1, 0);
    if (units > 0) {
        text.resize(static_cast<std::size_t>(units) + 1);
        units = ZeToUnicode(text.data(), units, file, -1, 0);
        // Trims the spare unit, so that the text appended next follows the name directly.
        text.resize(static_cast<std::size_t>(units));
    } else if (file == nullptr) {
        text = u"(null)";
    }
    text += u'(';
    for (char c : std::to_string(line))
        text += static_cast<char16_t>(c);
    text += u"): ";
    osl::OutputDebugStringW(text.c_str());
}

unsigned int ze_getcursec() {
    // The tick count is handed on unchanged, without conversion to seconds.
    return osl::GetTickCount();
}

unsigned int ze_getlasterror() {
    return osl::GetLastError();
}

// Returns the position behind the last byte written, and the stop byte is not copied: "ab;c" with
// ';' writes two bytes and returns dest + 2. The standard memccpy does copy the stop byte.
void* ze_memccpy(void* dest, const void* src, int c, int n) {
    if (dest == nullptr)
        return nullptr;
    if (src == nullptr)
        return dest;
    auto* d = static_cast<unsigned char*>(dest);
    const auto* s = static_cast<const unsigned char*>(src);
    // Compared as unsigned bytes, so stop values 128..255 are found too.
    const auto stop = static_cast<unsigned char>(c);
    for (int i = 0; i < n && s[i] != stop; ++i)
        *d++ = s[i];
    return d;
}

// Gives the first nonzero byte as 1..255, or 0 if there is none, which includes null and n <= 0.
int ze_memnullcmp(const void* p, int n) {
    if (p == nullptr)
        return 0;
    const auto* bytes = static_cast<const unsigned char*>(p);
    for (int i = 0; i < n; ++i) {
        if (bytes[i] != 0)
            return bytes[i];
    }
    return 0;
}

Ze_ElapsedTime::Ze_ElapsedTime() : m_startTime(0) {}
Ze_ElapsedTime::~Ze_ElapsedTime() = default;
void Ze_ElapsedTime::SetStartTime() {}
double Ze_ElapsedTime::GetElapsedTime() {
    return 0.0;
}
