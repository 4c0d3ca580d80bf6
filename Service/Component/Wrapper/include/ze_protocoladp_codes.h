// Result codes that the protocol adapter manager reports; their texts live
// in the class library's message table.
#pragma once

inline constexpr int ze_ErrCreateProtocol = static_cast<int>(0x83b03035);
inline constexpr int ze_ErrInitProtocol = static_cast<int>(0x83b0303c);
inline constexpr int ze_ErrDefaultProtocol = static_cast<int>(0x83b03045);
inline constexpr int ze_ErrNoProtocol = static_cast<int>(0x83b0101a);
inline constexpr int ze_ErrNoProtocolMemory = static_cast<int>(0x81000112);
inline constexpr int ze_WarnCreateProtocol = 0x13b04003;
