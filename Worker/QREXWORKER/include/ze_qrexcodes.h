// Result codes of the database worker and its script service, in one place
// so that the worker, the service, the commands and the local adapter name
// the same failures the same way.
#pragma once

inline constexpr int ze_QrexScriptSvcFailed = static_cast<int>(0x83b10001u);
inline constexpr int ze_QrexInitJobFailed = static_cast<int>(0x83b10005u);
inline constexpr int ze_QrexRunJobFailed = static_cast<int>(0x83b10006u);
inline constexpr int ze_QrexExtApiFailed = static_cast<int>(0x83b10010u);
inline constexpr int ze_QrexFetchFailed = static_cast<int>(0x83b10011u);
inline constexpr int ze_QrexParseFailed = static_cast<int>(0x83b10012u);
inline constexpr int ze_QrexEndedByEvent = static_cast<int>(0x83b10014u);
inline constexpr int ze_QrexNoAdaptorForCommand = static_cast<int>(0x83b10522u);
inline constexpr int ze_QrexDriverNotLoaded = static_cast<int>(0x83b10613u);
inline constexpr int ze_QrexDriverInitFailed = static_cast<int>(0x83b10614u);
inline constexpr int ze_QrexConnectFailed = static_cast<int>(0x83b10615u);
inline constexpr int ze_QrexDisconnectFailed = static_cast<int>(0x83b10617u);
inline constexpr int ze_QrexDatabaseError = static_cast<int>(0x81a50130u);
inline constexpr int ze_QrexArgCount = static_cast<int>(0x83b01008u);
// CallExtAPI's answer when no extension is loaded or it does not know a name.
inline constexpr long ze_QrexNoExtApi = -90000;
// The version the database adaptor plug-ins report.
inline constexpr long ze_QrexAdaptorVersion = 10000;
