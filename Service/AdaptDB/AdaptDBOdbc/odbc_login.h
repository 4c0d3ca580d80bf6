// The login attributes of a connection string: the worker's user and password
// appended in braces, so that a password holding ";" or "}" cannot add or
// change connection attributes.
#pragma once

#include "ze_string.h"

// Appends ";UID={user};PWD={password}" once: nothing when user is empty or
// the string already names a UID (any letter case).
void ZeOdbcAppendLogin(Ze_WString& connectionString, const Ze_WString& user, const Ze_WString& password);

// The value in braces with each "}" doubled.
Ze_WString ZeOdbcBraceValue(const Ze_WString& value);
