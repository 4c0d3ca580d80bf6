/*
 * Translates system and socket error codes into fixed English sentences. Both kinds of code live
 * in one constant table, ordered by number, which a binary search goes through. The order is a
 * condition of that search, so it is verified while compiling and a misplaced entry stops the
 * build. Nothing is changed at run time, so lookups share no mutable state and need no set-up.
 */
#include "osl/kernel/error_text.h"

#include <algorithm>
#include <iterator>

#include "osl/kernel/event_errors.h"
#include "osl/net/winsock.h"

namespace osl {
namespace {

// One row of the table. It is a plain aggregate so that the whole table can be a compile-time
// constant, which the order check depends on.
struct ErrorText {
    // The search key. Each code may appear once only, and a new row belongs where its number
    // falls, not beside rows of similar meaning.
    DWORD code;
    // Points to a string literal, which lives as long as the program, so rows own nothing and need
    // no cleaning up. The sentences carry no trailing line break; a caller that wants one adds it.
    const char16_t* text;
};

// Gives the socket codes the unsigned type of the code field, so that they are compared in the
// same way as the system codes. A negative value would wrap to a very large number and so belong
// at the end of the table.
constexpr DWORD Socket(int code) { return static_cast<DWORD>(code); }

// Sorted by code.
constexpr ErrorText kTexts[] = {
    {ERROR_SUCCESS, u"The operation completed successfully."},
    {ERROR_FILE_NOT_FOUND, u"The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, u"The system cannot find the path specified."},
    {ERROR_TOO_MANY_OPEN_FILES, u"The system cannot open the file."},
    {ERROR_ACCESS_DENIED, u"Access is denied."},
    {ERROR_INVALID_HANDLE, u"The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, u"Not enough storage is available to process this command."},
    {ERROR_NOT_SAME_DEVICE, u"The system cannot move the file to a different disk drive."},
    {ERROR_NO_MORE_FILES, u"There are no more files."},
    {ERROR_WRITE_PROTECT, u"The media is write protected."},
    {ERROR_GEN_FAILURE, u"A device attached to the system is not functioning."},
    {ERROR_SHARING_VIOLATION, u"The process cannot access the file because it is being used by another process."},
    {ERROR_HANDLE_EOF, u"Reached the end of the file."},
    {ERROR_NOT_SUPPORTED, u"The request is not supported."},
    {ERROR_FILE_EXISTS, u"The file exists."},
    {ERROR_INVALID_PARAMETER, u"The parameter is incorrect."},
    {ERROR_DISK_FULL, u"There is not enough space on the disk."},
    {ERROR_INVALID_NAME, u"The filename, directory name, or volume label syntax is incorrect."},
    {ERROR_MOD_NOT_FOUND, u"The specified module could not be found."},
    {ERROR_PROC_NOT_FOUND, u"The specified procedure could not be found."},
    {ERROR_NEGATIVE_SEEK, u"An attempt was made to move the file pointer before the beginning of the file."},
    {ERROR_DIR_NOT_EMPTY, u"The directory is not empty."},
    {ERROR_BUSY, u"The requested resource is in use."},
    {ERROR_ALREADY_EXISTS, u"Cannot create a file when that file already exists."},
    {ERROR_BAD_EXE_FORMAT, u"The file is not a valid application."},
    {ERROR_FILENAME_EXCED_RANGE, u"The filename or extension is too long."},
    {ERROR_DIRECTORY, u"The directory name is invalid."},
    {Socket(WSAEINTR), u"A blocking operation was interrupted."},
    {Socket(WSAEACCES), u"An attempt was made to access a socket in a way forbidden by its access permissions."},
    {Socket(WSAEFAULT), u"The system detected an invalid pointer address in attempting to use a pointer argument in a call."},
    {Socket(WSAEINVAL), u"An invalid argument was supplied."},
    {Socket(WSAEMFILE), u"Too many open sockets."},
    {Socket(WSAEWOULDBLOCK), u"A non-blocking socket operation could not be completed immediately."},
    {Socket(WSAEINPROGRESS), u"A blocking operation is currently executing."},
    {Socket(WSAEALREADY), u"An operation was attempted on a non-blocking socket that already had an operation in progress."},
    {Socket(WSAENOTSOCK), u"An operation was attempted on something that is not a socket."},
    {Socket(WSAEDESTADDRREQ), u"A required address was omitted from an operation on a socket."},
    {Socket(WSAEMSGSIZE), u"A message sent on a datagram socket was larger than the internal message buffer or some other "
                          u"network limit, or the buffer used to receive a datagram into was smaller than the datagram "
                          u"itself."},
    {Socket(WSAEPROTOTYPE), u"A protocol was specified in the socket function call that does not support the semantics "
                            u"of the socket type requested."},
    {Socket(WSAENOPROTOOPT), u"An unknown, invalid, or unsupported option or level was specified in a getsockopt or "
                             u"setsockopt call."},
    {Socket(WSAEPROTONOSUPPORT), u"The requested protocol has not been configured into the system, or no "
                                 u"implementation for it exists."},
    {Socket(WSAESOCKTNOSUPPORT), u"The support for the specified socket type does not exist in this address family."},
    {Socket(WSAEOPNOTSUPP), u"The attempted operation is not supported for the type of object referenced."},
    {Socket(WSAEAFNOSUPPORT), u"An address incompatible with the requested protocol was used."},
    {Socket(WSAEADDRINUSE), u"Only one usage of each socket address (protocol/network address/port) is normally "
                            u"permitted."},
    {Socket(WSAEADDRNOTAVAIL), u"The requested address is not valid in its context."},
    {Socket(WSAENETDOWN), u"A socket operation encountered a dead network."},
    {Socket(WSAENETUNREACH), u"A socket operation was attempted to an unreachable network."},
    {Socket(WSAENETRESET), u"The connection has been broken due to keep-alive activity detecting a failure while the "
                           u"operation was in progress."},
    {Socket(WSAECONNABORTED), u"An established connection was aborted by the software in your host machine."},
    {Socket(WSAECONNRESET), u"An existing connection was forcibly closed by the remote host."},
    {Socket(WSAENOBUFS), u"An operation on a socket could not be performed because the system lacked sufficient buffer "
                         u"space or because a queue was full."},
    {Socket(WSAEISCONN), u"A connect request was made on an already connected socket."},
    {Socket(WSAENOTCONN), u"A request to send or receive data was disallowed because the socket is not connected and "
                          u"(when sending on a datagram socket using a sendto call) no address was supplied."},
    {Socket(WSAESHUTDOWN), u"A request to send or receive data was disallowed because the socket had already been shut "
                           u"down in that direction with a previous shutdown call."},
    {Socket(WSAETIMEDOUT), u"A connection attempt failed because the connected party did not properly respond after a "
                           u"period of time, or established connection failed because connected host has failed to "
                           u"respond."},
    {Socket(WSAECONNREFUSED), u"No connection could be made because the target machine actively refused it."},
    {Socket(WSAENAMETOOLONG), u"A name component or a name was too long."},
    {Socket(WSAEHOSTUNREACH), u"A socket operation was attempted to an unreachable host."},
    {Socket(WSAVERNOTSUPPORTED), u"The Windows Sockets version requested is not supported."},
    {Socket(WSANOTINITIALISED), u"Either the application has not called WSAStartup, or WSAStartup failed."},
    {Socket(WSAHOST_NOT_FOUND), u"No such host is known."},
    {Socket(WSATRY_AGAIN), u"This is usually a temporary error during hostname resolution and means that the local "
                           u"server did not receive a response from an authoritative server."},
    {Socket(WSANO_RECOVERY), u"A non-recoverable error occurred during a database lookup."},
    {Socket(WSANO_DATA), u"The requested name is valid, but no data of the requested type was found."},
};

// Checks that the codes rise strictly from row to row. Equal neighbours fail as well, because the
// search would only ever find the first of them: for codes 2, 3, 3 the comparison at index 2 sees
// 3 >= 3 and returns false.
constexpr bool SortedByCode() {
    // Starts at 1 because each row is compared with the one before it. Comparing neighbours is
    // enough, since a strict rise between all neighbours orders the whole table.
    for (std::size_t i = 1; i < std::size(kTexts); ++i)
        if (kTexts[i - 1].code >= kTexts[i].code) return false;
    return true;
}
// With a row out of place the search could turn into the wrong half and miss codes that are in the
// table. Failing here reports that at build time instead of as a missing message later.
static_assert(SortedByCode(), "the lookup halves the table");

}  // namespace

// Returns a copy of the sentence for the code, or an empty string when the table has no such code.
// Success has a sentence of its own, so an empty result means an unknown code and not the absence
// of an error. Callers that show the text need their own fallback, such as the bare number.
std::u16string SystemErrorText(DWORD code) {
    const auto* end = std::end(kTexts);
    // Finds the first row whose code is not less than the one asked for. The comparison takes a
    // row on the left and a bare number on the right, the order in which lower_bound passes them,
    // so no dummy row has to be built for the search.
    const auto* found =
        std::lower_bound(std::begin(kTexts), end, code, [](const ErrorText& e, DWORD c) { return e.code < c; });
    // The row found may belong to the next higher code, so equality must be tested. Code 7 is not
    // listed and lands on ERROR_NOT_ENOUGH_MEMORY, which is 8, so the result is empty. A code
    // above the last row gives end, which has to be ruled out before found is read.
    return found != end && found->code == code ? std::u16string(found->text) : std::u16string();
}

}  // namespace osl
