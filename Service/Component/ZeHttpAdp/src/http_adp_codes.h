// The result codes the HTTP adapter raises (texts in the class library's
// message tables).
#pragma once

inline constexpr int ze_ErrNetwork = static_cast<int>(0x83b03028);
inline constexpr int ze_ErrGatewayUnreachable = static_cast<int>(0x83b03043);
inline constexpr int ze_ErrEmptyReply = static_cast<int>(0x83b04001);
inline constexpr int ze_ErrFileNotFound = static_cast<int>(0x83b04002);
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
