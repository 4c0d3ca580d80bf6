// Error texts: known kernel, file and socket numbers, one line for every
// number the layer reports, nothing for unknown ones.
#include "osl/net/error_text.h"

#include <gtest/gtest.h>

#include "osl/kernel/event_errors.h"
#include "osl/net/winsock.h"

namespace osl {
namespace {

// Whole sentences are compared, so wording, capitals and the final full stop all count. Kernel,
// file and socket numbers share one table because SystemErrorText takes them all through the same
// DWORD parameter.
TEST(SystemErrorText, KnownNumbers) {
    const struct {
        DWORD code;
        const char16_t* text;
    } cases[] = {
        {ERROR_SUCCESS, u"The operation completed successfully."},
        {ERROR_FILE_NOT_FOUND, u"The system cannot find the file specified."},
        {ERROR_ACCESS_DENIED, u"Access is denied."},
        {ERROR_SHARING_VIOLATION, u"The process cannot access the file because it is being used by another process."},
        {ERROR_MOD_NOT_FOUND, u"The specified module could not be found."},
        {ERROR_ALREADY_EXISTS, u"Cannot create a file when that file already exists."},
        {ERROR_DIRECTORY, u"The directory name is invalid."},
        {static_cast<DWORD>(WSAEINTR), u"A blocking operation was interrupted."},
        {static_cast<DWORD>(WSAECONNREFUSED),
         u"No connection could be made because the target machine actively refused it."},
        {static_cast<DWORD>(WSANO_DATA), u"The requested name is valid, but no data of the requested type was found."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemErrorText(c.code), c.text) << c.code;
}

// Every number the layer reports has a one-line sentence.
TEST(SystemErrorText, EveryReportedNumberHasOneLine) {
    // The list is kept by hand: a number the layer starts to report is checked here only once it
    // is added.
    const DWORD reported[] = {
        ERROR_FILE_NOT_FOUND,       ERROR_PATH_NOT_FOUND,
        ERROR_TOO_MANY_OPEN_FILES,  ERROR_ACCESS_DENIED,
        ERROR_INVALID_HANDLE,       ERROR_NOT_ENOUGH_MEMORY,
        ERROR_NOT_SAME_DEVICE,      ERROR_NO_MORE_FILES,
        ERROR_WRITE_PROTECT,        ERROR_GEN_FAILURE,
        ERROR_SHARING_VIOLATION,    ERROR_HANDLE_EOF,
        ERROR_NOT_SUPPORTED,        ERROR_FILE_EXISTS,
        ERROR_INVALID_PARAMETER,    ERROR_DISK_FULL,
        ERROR_INVALID_NAME,         ERROR_MOD_NOT_FOUND,
        ERROR_PROC_NOT_FOUND,       ERROR_NEGATIVE_SEEK,
        ERROR_DIR_NOT_EMPTY,        ERROR_BUSY,
        ERROR_ALREADY_EXISTS,       ERROR_BAD_EXE_FORMAT,
        ERROR_FILENAME_EXCED_RANGE, ERROR_DIRECTORY,
    };
    const int sockets[] = {
        WSAEINTR,         WSAEACCES,          WSAEFAULT,          WSAEINVAL,         WSAEMFILE,         WSAEWOULDBLOCK,
        WSAEINPROGRESS,   WSAEALREADY,        WSAENOTSOCK,        WSAEDESTADDRREQ,   WSAEMSGSIZE,       WSAEPROTOTYPE,
        WSAENOPROTOOPT,   WSAEPROTONOSUPPORT, WSAESOCKTNOSUPPORT, WSAEOPNOTSUPP,     WSAEAFNOSUPPORT,   WSAEADDRINUSE,
        WSAEADDRNOTAVAIL, WSAENETDOWN,        WSAENETUNREACH,     WSAENETRESET,      WSAECONNABORTED,   WSAECONNRESET,
        WSAENOBUFS,       WSAEISCONN,         WSAENOTCONN,        WSAESHUTDOWN,      WSAETIMEDOUT,      WSAECONNREFUSED,
        WSAENAMETOOLONG,  WSAEHOSTUNREACH,    WSAVERNOTSUPPORTED, WSANOTINITIALISED, WSAHOST_NOT_FOUND, WSATRY_AGAIN,
        WSANO_RECOVERY,   WSANO_DATA,
    };
    // A failed ASSERT returns from this lambda only. An empty text therefore never reaches back(),
    // which is undefined on an empty string, and the loops below still go on to the next number.
    auto check = [](DWORD code) {
        const std::u16string text = SystemErrorText(code);
        ASSERT_FALSE(text.empty()) << code;
        EXPECT_EQ(text.back(), u'.') << code;
        // The check of the last character already fails a text that ends in a line break; this one
        // also finds a break in the middle.
        EXPECT_EQ(text.find_first_of(u"\r\n"), std::u16string::npos) << code;
    };
    for (DWORD code : reported)
        check(code);
    for (int code : sockets)
        check(static_cast<DWORD>(code));
}

// Several of these numbers sit in gaps between known ones, so a lookup by range or by nearest
// entry would fail. 7 lies between ERROR_INVALID_HANDLE (6) and ERROR_NOT_ENOUGH_MEMORY (8), 10046
// between WSAEOPNOTSUPP (10045) and WSAEAFNOSUPPORT (10047), and 11005 comes just after WSANO_DATA
// (11004). An unknown number gives an empty string, not a general sentence.
TEST(SystemErrorText, UnknownNumbersHaveNone) {
    for (DWORD code : {1u, 7u, 9999u, 10000u, 10046u, 11005u, 0xFFFFFFFFu})
        EXPECT_EQ(SystemErrorText(code), u"") << code;
}

}  // namespace
}  // namespace osl
