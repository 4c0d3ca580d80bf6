// Result codes that the form context, the container and the component
// wrappers report, and the form event ids the context fires. The texts of
// the codes live in the class library's message table.
#pragma once

inline constexpr int ze_ErrFormEmpty = static_cast<int>(0x83b03001);
inline constexpr int ze_ErrFormUnreadable = static_cast<int>(0x83b03003);
inline constexpr int ze_ErrUrlNull = static_cast<int>(0x83b03004);
inline constexpr int ze_ErrGoFailed = static_cast<int>(0x83b03008);
// A script fetched at once could not be had, or there is no application.
inline constexpr int ze_ErrSyncScript = static_cast<int>(0x83b03047);
inline constexpr int ze_ErrNoApplication = static_cast<int>(0x83b03050);
// A bitmap handed back that no image list of the form lent out.
inline constexpr int ze_ErrImageRelease = static_cast<int>(0x83b03041);
// The server answered a form or script with its error document.
inline constexpr int ze_ErrServerReport = static_cast<int>(0x83b06000);
inline constexpr int ze_ErrCreateFrameObject = static_cast<int>(0x83b03009);
inline constexpr int ze_ErrEventFunction = static_cast<int>(0x83b03016);
inline constexpr int ze_ErrScriptElement = static_cast<int>(0x83b03018);
inline constexpr int ze_ErrMenuElement = static_cast<int>(0x83b03019);
inline constexpr int ze_ErrFormBuild = static_cast<int>(0x83b03020);
inline constexpr int ze_ErrCreateComponent = static_cast<int>(0x83b03022);
inline constexpr int ze_ErrFormStreamLength = static_cast<int>(0x83b03025);
inline constexpr int ze_ErrNoWindowElement = static_cast<int>(0x83b0303a);
inline constexpr int ze_ErrScriptSyntax = static_cast<int>(0x83b03103);
inline constexpr int ze_ErrNoComponentDll = static_cast<int>(0x83b01014);
inline constexpr int ze_ErrLibraryLoaded = static_cast<int>(0x83b01015);
inline constexpr int ze_ErrComponentIdUsed = static_cast<int>(0x83b01016);
inline constexpr int ze_ErrTagNotRegistered = static_cast<int>(0x83b01019);
inline constexpr int ze_ErrLoadComponentDll = static_cast<int>(0x83b01026);
// A name that no built-in function and no extension service provides.
inline constexpr int ze_ErrNoPlatformFunction = 1010;
inline constexpr int ze_WarnCreateComponent = 0x13b04004;
inline constexpr int ze_WarnUnknownTag = 0x13b04006;

// Form events the context fires at its form component.
inline constexpr int ze_FormOnInit = 0;
inline constexpr int ze_FormOnLoadCompleted = 1;
inline constexpr int ze_FormOnError = 2;
inline constexpr int ze_FormOnUnloadCompleted = 3;
inline constexpr int ze_FormOnActivate = 99922;
inline constexpr int ze_FormOnDeactivate = 99923;
// Dataset events that continue the start of a form.
inline constexpr int ze_DatasetOnLoadCompleted = 99908;
inline constexpr int ze_DatasetOnError = 99909;
