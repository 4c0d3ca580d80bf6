// Result codes of the module and service framework. No message table holds
// a text for them; a failing layer adds its code after the messages of the
// layer below, so a result's code is the outermost one.
#pragma once

inline constexpr int ZE_FRAME_LOAD_FAILED = static_cast<int>(0x81240101);      // the load failed (after 105/108)
inline constexpr int ZE_FRAME_LOADLIBRARY = static_cast<int>(0x81240102);      // the library did not load
inline constexpr int ZE_FRAME_DOWNLOAD_FAILED = static_cast<int>(0x81240104);  // the update route failed
inline constexpr int ZE_FRAME_NO_VERSION = static_cast<int>(0x81240105);       // no GetFrameObjectVersion export
inline constexpr int ZE_FRAME_CREATE_FAILED = static_cast<int>(0x81240106);    // no library or no object
inline constexpr int ZE_FRAME_BAD_VERSION = static_cast<int>(0x81240108);      // the version differs
inline constexpr int ZE_FRAME_INSTALLER_START = static_cast<int>(0x81240109);  // the installer did not start
inline constexpr int ZE_FRAME_INSTALLER_EXIT = static_cast<int>(0x81000101);   // the installer failed
inline constexpr int ZE_FRAME_SVC_ENTRY = static_cast<int>(0x81240201);        // no list entry for the service
inline constexpr int ZE_FRAME_SVC_DELETE = static_cast<int>(0x81240202);       // the entry could not be deleted
inline constexpr int ZE_FRAME_SVC_CREATE = static_cast<int>(0x81240203);       // the service was not created
inline constexpr int ZE_FRAME_SVC_NOT_FOUND = static_cast<int>(0x81240204);    // no own service of that name
inline constexpr int ZE_FRAME_SVC_NO_OTHER = static_cast<int>(0x81240207);     // no service to share a library with
inline constexpr int ZE_FRAME_SVC_WRAPPER = static_cast<int>(0x81240301);      // the wrapper made no service
inline constexpr int ZE_FRAME_NO_WORKER = static_cast<int>(0x81240308);        // the wrapper holds no worker
