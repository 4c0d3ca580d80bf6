// The socket error texts, and the lookup of any error number of the layer
// that tries the kernel's texts first.
#include "osl/net/error_text.h"

#include "osl/kernel/error_text.h"
#include "osl/net/winsock.h"

namespace osl {
namespace {

// Turns an error number into a readable text, with one entry point for kernel and socket errors
// alike. The number goes to the kernel's lookup first, and an empty answer there sends it on to a
// constant table of socket texts, searched by code. The socket error constants are ints while the
// lookups are keyed by DWORD, so each table entry passes its constant through a cast that works at
// compile time. Since the table is constant and the result is a string of its own, there is no
// set-up to do and no state shared between calls.
constexpr DWORD Socket(int code) {
    return static_cast<DWORD>(code);
}

// Entries stand in ascending order of their numeric code, not of their names, so a new one has to
// go in at the place its value calls for. WSAETIMEDOUT (10060), for example, follows WSAESHUTDOWN
// (10058) directly, and a text for 10059 would belong between the two. The name look-up errors,
// from 11001 on, come last. A code without a line here has no text from this table, so a new
// constant in winsock.h needs its own entry to be described.
constexpr ErrorText kSocketTexts[] = {
    {Socket(WSAEINTR), u"A blocking operation was interrupted."},
    {Socket(WSAEACCES), u"An attempt was made to access a socket in a way forbidden by its access permissions."},
    {Socket(WSAEFAULT),
     u"The system detected an invalid pointer address in attempting to use a pointer argument in a call."},
    {Socket(WSAEINVAL), u"An invalid argument was supplied."},
    {Socket(WSAEMFILE), u"Too many open sockets."},
    {Socket(WSAEWOULDBLOCK), u"A non-blocking socket operation could not be completed immediately."},
    {Socket(WSAEINPROGRESS), u"A blocking operation is currently executing."},
    {Socket(WSAEALREADY),
     u"An operation was attempted on a non-blocking socket that already had an operation in progress."},
    {Socket(WSAENOTSOCK), u"An operation was attempted on something that is not a socket."},
    {Socket(WSAEDESTADDRREQ), u"A required address was omitted from an operation on a socket."},
    {Socket(WSAEMSGSIZE),
     u"A message sent on a datagram socket was larger than the internal message buffer or some other "
     u"network limit, or the buffer used to receive a datagram into was smaller than the datagram "
     u"itself."},
    {Socket(WSAEPROTOTYPE),
     u"A protocol was specified in the socket function call that does not support the semantics "
     u"of the socket type requested."},
    {Socket(WSAENOPROTOOPT),
     u"An unknown, invalid, or unsupported option or level was specified in a getsockopt or "
     u"setsockopt call."},
    {Socket(WSAEPROTONOSUPPORT),
     u"The requested protocol has not been configured into the system, or no "
     u"implementation for it exists."},
    {Socket(WSAESOCKTNOSUPPORT), u"The support for the specified socket type does not exist in this address family."},
    {Socket(WSAEOPNOTSUPP), u"The attempted operation is not supported for the type of object referenced."},
    {Socket(WSAEAFNOSUPPORT), u"An address incompatible with the requested protocol was used."},
    {Socket(WSAEADDRINUSE),
     u"Only one usage of each socket address (protocol/network address/port) is normally "
     u"permitted."},
    {Socket(WSAEADDRNOTAVAIL), u"The requested address is not valid in its context."},
    {Socket(WSAENETDOWN), u"A socket operation encountered a dead network."},
    {Socket(WSAENETUNREACH), u"A socket operation was attempted to an unreachable network."},
    {Socket(WSAENETRESET),
     u"The connection has been broken due to keep-alive activity detecting a failure while the "
     u"operation was in progress."},
    {Socket(WSAECONNABORTED), u"An established connection was aborted by the software in your host machine."},
    {Socket(WSAECONNRESET), u"An existing connection was forcibly closed by the remote host."},
    {Socket(WSAENOBUFS),
     u"An operation on a socket could not be performed because the system lacked sufficient buffer "
     u"space or because a queue was full."},
    {Socket(WSAEISCONN), u"A connect request was made on an already connected socket."},
    {Socket(WSAENOTCONN),
     u"A request to send or receive data was disallowed because the socket is not connected and "
     u"(when sending on a datagram socket using a sendto call) no address was supplied."},
    {Socket(WSAESHUTDOWN),
     u"A request to send or receive data was disallowed because the socket had already been shut "
     u"down in that direction with a previous shutdown call."},
    {Socket(WSAETIMEDOUT),
     u"A connection attempt failed because the connected party did not properly respond after a "
     u"period of time, or established connection failed because connected host has failed to "
     u"respond."},
    {Socket(WSAECONNREFUSED), u"No connection could be made because the target machine actively refused it."},
    {Socket(WSAENAMETOOLONG), u"A name component or a name was too long."},
    {Socket(WSAEHOSTUNREACH), u"A socket operation was attempted to an unreachable host."},
    {Socket(WSAVERNOTSUPPORTED), u"The Windows Sockets version requested is not supported."},
    {Socket(WSANOTINITIALISED), u"Either the application has not called WSAStartup, or WSAStartup failed."},
    {Socket(WSAHOST_NOT_FOUND), u"No such host is known."},
    {Socket(WSATRY_AGAIN),
     u"This is usually a temporary error during hostname resolution and means that the local "
     u"server did not receive a response from an authoritative server."},
    {Socket(WSANO_RECOVERY), u"A non-recoverable error occurred during a database lookup."},
    {Socket(WSANO_DATA), u"The requested name is valid, but no data of the requested type was found."},
};
// Checked at compile time, because a search by halves would silently miss entries in a table out
// of order. An entry put in the wrong place thus stops the build instead of losing its text at run
// time.
static_assert(IsSortedByCode(kSocketTexts), "the lookup halves the table");

}  // namespace

// The kernel's text wins: if both sides knew a code, the entry in the socket table would never be
// seen.
std::u16string SystemErrorText(DWORD code) {
    std::u16string text = KernelErrorText(code);
    // An empty kernel text is the sign that the code is unknown there. If that happens for 10061,
    // the search of the socket table finds the WSAECONNREFUSED line and its text is returned.
    return text.empty() ? FindErrorText(kSocketTexts, code) : text;
}

}  // namespace osl
