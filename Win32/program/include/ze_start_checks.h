// The checks start-up makes of its start URL before it asks for the
// application definition, and how a failed start is shown: the result's
// messages laid out by Ze_MsgView in a box. Boxes go through osl, so a
// headless run logs them.
#pragma once

#include "osl/ui/window.h"
#include "ze_result.h"
#include "ze_string.h"

// The caption of the program's own boxes: the application's name.
inline constexpr char16_t kProgramCaption[] = u"Aldervane3";

// The base URL of the cache manager: the start URL up to and including its
// last '\', '/', '=', '&' or '?'. A URL without any shows "wrong
// <key>.startXML registry value![<url>]" and answers an empty base, and
// start-up goes on.
Ze_WString StartBaseUrl(const Ze_WString& key, const Ze_WString& startUrl, osl::HWND owner = nullptr);

// The result of a start URL that cannot be opened: an empty one gets
// 0x83b03004 and 0x83b03046, both with "URL is NULL". A result without
// messages for any other URL.
Ze_Result CheckStartUrl(const Ze_WString& startUrl);

// Says, on standard error and in a box owned by owner, that the device
// folder cannot be written, when it cannot: the settings and the cache of
// downloads are then not kept. Start-up goes on. Whether it said so.
bool ReportUnwritableDevice(osl::HWND owner = nullptr);

// The result of a start whose adapters' library (module, the file
// module + "U.so") did not load from the component folder: the cause in
// words, naming the file and the folder, then 0x83b03045 (the default
// adapters could not be made) and 0x83b03046 with the start URL.
Ze_Result AdapterLibraryFailure(const Ze_WString& module, const Ze_WString& folder, const Ze_WString& startUrl);

// The result's messages as start-up shows them: each in the process code
// page, the code in decimal, every field in '"' and ',' between fields.
Ze_WString FormatStartFailure(const Ze_Result& result);
// Shows FormatStartFailure in a box owned by owner with an OK button.
void ShowStartFailure(osl::HWND owner, const Ze_Result& result);
