// The fetch of a document from the device's files. A form file (".sxml")
// and its script file (the same name with ".js", in the adapter's script
// directory) become one window document; a name without extension is
// tried as ".sxml", then as ".xml"; any other file is served as it is.
#pragma once

#include "ze_buffer.h"
#include "ze_result.h"
#include "ze_string.h"

// The file's bytes into out: the byte count, or -1 when it does not open.
long ReadFileData(const Ze_WString& path, Ze_Buffer& out);

// The window document of a form text and its script text (empty: none), in
// 8-bit text with charset named in its declaration. A script holding the
// CDATA end "]]>" is split over several CDATA sections so that its text
// comes back unchanged.
void BuildWindowDocument(const Ze_Buffer& form, const Ze_Buffer& script, const char* charset, Ze_Buffer& out);

// The document of "file://" + url into out. codePage names the charset of
// a window document; scriptPath is where form scripts lie. 0x83b04002 with
// the last candidate path when no file is found.
Ze_Result FetchFile(const Ze_WString& url, const Ze_WString& scriptPath, unsigned int codePage, Ze_Buffer& out);
