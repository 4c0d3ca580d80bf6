// The result codes the secured adapter raises (texts in the class library's
// message tables) and the texts of its own failures.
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
inline constexpr int ze_ErrSecuredChannel = static_cast<int>(0x83b06000);

inline constexpr char16_t kNoChannelText[] = u"보안프로그램이 설치되어 있지 않습니다.";
inline constexpr char16_t kNoGateText[] = u"Xgate 주소가 없습니다.";
inline constexpr char16_t kEncipherTag[] = u"(암호화오류)";
inline constexpr char16_t kDecipherTag[] = u"(복호화오류)";
