// The result codes every protocol adapter that carries requests over a
// network raises (texts in the class library's message tables): a failed
// connection, an unreachable gateway, an empty, unreadable or cut reply, a
// reply body past the requester's cap (Ze_RequestTerms), a scheme the adapter
// does not serve and the HTTP statuses read as failures. Each
// adapter's own codes header adds the ones only it raises.
#pragma once

inline constexpr int ze_ErrNetwork = static_cast<int>(0x83b03028);
inline constexpr int ze_ErrGatewayUnreachable = static_cast<int>(0x83b03043);
inline constexpr int ze_ErrEmptyReply = static_cast<int>(0x83b04001);
inline constexpr int ze_ErrSchemeNotServed = static_cast<int>(0x83b04003);
inline constexpr int ze_ErrStatusBadRequest = static_cast<int>(0x83b04009);
inline constexpr int ze_ErrStatusNotFound = static_cast<int>(0x83b04010);
inline constexpr int ze_ErrStatusBadMethod = static_cast<int>(0x83b04011);
inline constexpr int ze_ErrStatusServer = static_cast<int>(0x83b04012);
inline constexpr int ze_ErrStatusUnavailable = static_cast<int>(0x83b04013);
inline constexpr int ze_ErrStatusClient = static_cast<int>(0x83b04014);
inline constexpr int ze_ErrStatusServerOther = static_cast<int>(0x83b04015);
inline constexpr int ze_ErrRequestBody = static_cast<int>(0x83b04017);
inline constexpr int ze_ErrReplyUnreadable = static_cast<int>(0x83b04018);
inline constexpr int ze_ErrReplyBodyTooLarge = static_cast<int>(0x83b04021);
// The message of free text ("%s\n(%s)"): a cause in words and the URL. A
// reply the server closed before its announced end carries it with
// ze_CutReplyText.
inline constexpr int ze_ErrWithCause = static_cast<int>(0x83b04019);
inline constexpr int ze_ErrReplyCut = ze_ErrWithCause;
inline constexpr char16_t ze_CutReplyText[] =
    u"The reply was cut short: the server closed the connection before all of it arrived.";

// The code an HTTP status fails with, or 0 for a status read as no error.
// The first range holding the status decides.
constexpr int ze_StatusErrorCode(int status) {
    struct Range {
        int first;
        int last;
        int code;
    };
    constexpr Range kRanges[] = {
        {400, 400, ze_ErrStatusBadRequest},  {404, 404, ze_ErrStatusNotFound}, {405, 405, ze_ErrStatusBadMethod},
        {401, 499, ze_ErrStatusClient},      {500, 500, ze_ErrStatusServer},   {503, 503, ze_ErrStatusUnavailable},
        {501, 599, ze_ErrStatusServerOther},
    };
    for (const Range& range : kRanges)
        if (status >= range.first && status <= range.last)
            return range.code;
    return 0;
}
