// Result codes of the database adaptors, shared by every adaptor so that the
// worker reads one set of codes whichever engine answered.
#pragma once

inline constexpr int ze_AdbNoMoreRows = 100;

inline constexpr int ze_AdbNoCursorName = static_cast<int>(0x81a50110u);
inline constexpr int ze_AdbCursorNotFound = static_cast<int>(0x81a50111u);
inline constexpr int ze_AdbNoStatement = static_cast<int>(0x81a50112u);
inline constexpr int ze_AdbBindFailed = static_cast<int>(0x81a50114u);
inline constexpr int ze_AdbNoParamValue = static_cast<int>(0x81a50115u);
inline constexpr int ze_AdbPrepareFailed = static_cast<int>(0x81a50119u);
inline constexpr int ze_AdbExecuteFailed = static_cast<int>(0x81a50123u);
inline constexpr int ze_AdbNoOutputDataset = static_cast<int>(0x81a50124u);
inline constexpr int ze_AdbFetchFailed = static_cast<int>(0x81a50126u);
inline constexpr int ze_AdbDiagnostic = static_cast<int>(0x81a50130u);
inline constexpr int ze_AdbConnectFailed = static_cast<int>(0x81a50131u);
inline constexpr int ze_AdbDisconnectFailed = static_cast<int>(0x81a50132u);
inline constexpr int ze_AdbCommitFailed = static_cast<int>(0x81a50133u);
inline constexpr int ze_AdbRollbackFailed = static_cast<int>(0x81a50134u);
inline constexpr int ze_AdbOpenCursorFailed = static_cast<int>(0x81a50135u);
inline constexpr int ze_AdbCursorNotMade = static_cast<int>(0x81a50136u);
inline constexpr int ze_AdbExecuteQueryFailed = static_cast<int>(0x81a50137u);
inline constexpr int ze_AdbExecuteSqlFailed = static_cast<int>(0x81a50138u);
inline constexpr int ze_AdbBadParamType = static_cast<int>(0x81a50139u);
inline constexpr int ze_AdbDescribeFailed = static_cast<int>(0x81a50140u);
inline constexpr int ze_AdbNotDescribable = static_cast<int>(0x81a50141u);
inline constexpr int ze_AdbNotConnected = static_cast<int>(0x81a50142u);
// An operation this adaptor does not offer.
inline constexpr int ze_AdbNotSupported = static_cast<int>(0x83aa0400u);

// Ways of writing parameters into the text handed to the engine.
inline constexpr int ze_AdbBindAdo = 1;
inline constexpr int ze_AdbBindOrdered = 2;
inline constexpr int ze_AdbBindReplace = 3;
