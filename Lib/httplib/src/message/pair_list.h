// Small helpers over named-string lists shared by the message classes:
// append, insert and delete by index with the library's -1 conventions.
#pragma once

#include "ze_namedstr.h"

namespace ze_http {

// Appends name=value; -1 for an empty name, else the index.
int AddPair(Ze_NamedStrList& list, const Ze_WString& name, const Ze_WString& value);
// Inserts before index i (appends when i is past the end); -1 for an empty name.
int InsertPair(Ze_NamedStrList& list, int i, const Ze_WString& name, const Ze_WString& value);
// Removes the element at i; -1 outside 0..count-1.
int DeletePair(Ze_NamedStrList& list, int i);
// Removes the first element named name; -1 when absent.
int DeletePair(Ze_NamedStrList& list, const char16_t* name);
// The value of the first element named name, or the shared empty string.
const Ze_WString& PairValue(const Ze_NamedStrList& list, const char16_t* name);
// Merging of Append: a new name is added, a present one takes a non-empty value.
void MergePairs(Ze_NamedStrList& into, const Ze_NamedStrList& from);
// 1 when the text holds CR, LF or NUL.
bool HasLineBreak(const Ze_WString& text);
bool HasLineBreak(const Ze_NamedStrList& list);

// The Base64 text of the text's 8-bit form in the process code page.
Ze_WString Base64Of(const Ze_WString& text);

}  // namespace ze_http
