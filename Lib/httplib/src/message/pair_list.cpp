// Named-string list helpers of the message classes.
#include "message/pair_list.h"

#include "ze_buffer.h"

namespace ze_http {

// Edits lists of name and value pairs, looks for line-breaking characters and makes Base64 text
// for the message classes. Adding and inserting refuse an empty name, and deletion by name is a
// lookup followed by deletion by index. Merging adds names not yet held and updates the others in
// place.
int AddPair(Ze_NamedStrList& list, const Ze_WString& name, const Ze_WString& value) {
    if (name.IsEmpty())
        return -1;
    return list.AddStr(name, value, ZE_NAMEDSTR_KEEP);
}

int InsertPair(Ze_NamedStrList& list, int i, const Ze_WString& name, const Ze_WString& value) {
    if (name.IsEmpty())
        return -1;
    // An index that names no element appends: with three elements, -1 and 3 both add at the end,
    // while 0 to 2 insert.
    if (i < 0 || i >= list.Count())
        return AddPair(list, name, value);
    const Ze_NamedStr pair(name, value);
    return list.Insert(i, &pair);
}

int DeletePair(Ze_NamedStrList& list, int i) {
    if (i < 0 || i >= list.Count())
        return -1;
    list.Delete(i, 1);
    return i;
}

int DeletePair(Ze_NamedStrList& list, const char16_t* name) {
    // A failed lookup gives a negative index, which the overload above answers with -1.
    return DeletePair(list, list.FindId(name));
}

const Ze_WString& PairValue(const Ze_NamedStrList& list, const char16_t* name) {
    return list.Str(name);
}

void MergePairs(Ze_NamedStrList& into, const Ze_NamedStrList& from) {
    for (int i = 0; i < from.Count(); ++i) {
        const Ze_WString& name = from.Id(i);
        if (name.IsEmpty())
            continue;
        // The lookup also sees names added earlier in this loop: merging a=1 and a=2 into an empty
        // list leaves a=2.
        const int at = into.FindId(name);
        if (at < 0)
            into.AddStr(name, from.Str(i), ZE_NAMEDSTR_KEEP);
        else if (!from.Str(i).IsEmpty())
            into.GetSafeItem(at)->SetStr(from.Str(i));
    }
}

bool HasLineBreak(const Ze_WString& text) {
    const int n = text.GetLength();
    for (int i = 0; i < n; ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n' || c == 0)
            return true;
    }
    return false;
}

bool HasLineBreak(const Ze_NamedStrList& list) {
    for (int i = 0; i < list.Count(); ++i) {
        if (HasLineBreak(list.Id(i)) || HasLineBreak(list.Str(i)))
            return true;
    }
    return false;
}

Ze_WString Base64Of(const Ze_WString& text) {
    const Ze_AString bytes(text, text.GetLength(), 0);
    const Ze_Buffer raw(reinterpret_cast<const unsigned char*>(static_cast<const char*>(bytes)), bytes.GetLength());
    const Ze_AString encoded = raw.EncodeBase64();
    return Ze_WString(static_cast<const char*>(encoded), encoded.GetLength(), 0);
}

}  // namespace ze_http
