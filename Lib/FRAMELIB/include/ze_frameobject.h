// The entry points every plug-in library exports by plain name.
//
// GetFrameObjectVersion answers the interface version the library
// implements; CreateFrameObject makes an object by type name (null for a
// name the library does not serve); FreeFrameObject deletes one through its
// virtual destructor. The two-name variants are tried by the loader when
// the one-name forms are missing. A library hands out an object as a
// pointer to the base class its caller expects (Ze_Service*, Ze_Worker*, a
// component or adapter base) converted to void*, and takes it back the
// same way.
#pragma once

#if defined(__GNUC__)
#define ZE_FRAME_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define ZE_FRAME_EXPORT extern "C"
#endif

using Ze_GetFrameObjectVersionFn = int (*)();
using Ze_CreateFrameObjectFn = void* (*)(const char16_t* typeName);
using Ze_FreeFrameObjectFn = void (*)(void* object);
using Ze_CreateFrameObject2Fn = void* (*)(const char16_t* typeName, const char16_t* secondName);
using Ze_FreeFrameObject2Fn = void (*)(const char16_t* secondName, void* object);

// Interface versions the system's plug-ins report.
inline constexpr int ze_FrameVersionComponent = 1000;
inline constexpr int ze_FrameVersionAdaptDb = 10000;
