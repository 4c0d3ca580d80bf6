// The key block of hashed cache files: the whole name and arguments of the
// request a file was written for, stored between header and body, so that
// a request whose hashed name collides with another's never gets that
// other request's reply.
#pragma once

#include "ze_buffer.h"
#include "ze_string.h"

namespace ze_cache {

// The key of a request: its name followed by its arguments. Hashed file
// names are made of it, and hashed files keep it whole.
Ze_WString RequestKey(const Ze_WString& name, const Ze_WString& arguments);

// Puts the key block behind the header of a real-mode file and flags it.
void AttachKey(Ze_Buffer& file, const Ze_WString& key);

// Takes the key block off the front of what follows a flagged header:
// false when it runs past the end.
bool DetachKey(const Ze_Buffer& afterHeader, Ze_WString& key, Ze_Buffer& body);

}  // namespace ze_cache
