// The result codes the secured adapter raises beyond the shared network
// adapter codes (texts in the class library's message tables) and the texts
// of its own failures.
#pragma once

#include "ze_adapter_codes.h"

inline constexpr int ze_ErrSecuredChannel = static_cast<int>(0x83b06000);

inline constexpr char16_t kNoChannelText[] = u"보안프로그램이 설치되어 있지 않습니다.";
inline constexpr char16_t kNoGateText[] = u"Xgate 주소가 없습니다.";
inline constexpr char16_t kEncipherTag[] = u"(암호화오류)";
inline constexpr char16_t kDecipherTag[] = u"(복호화오류)";
