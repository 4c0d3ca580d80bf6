// Ze_WStrList and Ze_AStrList: typed lists over the string handlers.
#include "ze_strlist.h"

#include "tokenizer.h"
#include "ze_codepage.h"
#include "ze_text.h"

namespace {

// Both list classes share these; S is the string type, List the list.
template <class S, class List>
const S* ItemOf(const List& list, int i) {
    // The Ze_ObjList:: qualifier matters: GetItem of both list classes is built on this helper, so
    // an unqualified call would recurse without end.
    return static_cast<const S*>(list.Ze_ObjList::GetItem(i));
}

// The item at i, or an empty string when there is none.
template <class S, class List>
const S& ItemOrEmpty(const List& list, int i) {
    // One empty string per instantiation, built at first use and kept until the program ends, so
    // the reference given out for a missing item does not dangle.
    static const S empty;
    const S* item = ItemOf<S>(list, i);
    return item != nullptr ? *item : empty;
}

// The item at i made private to the list; null outside the list.
template <class S, class List>
S* SafeItemOf(List& list, int i) {
    // Checked before the base call, so -1 and Count() both give null.
    if (i < 0 || i >= list.Count())
        return nullptr;
    return static_cast<S*>(list.Ze_ObjList::GetSafeItem(i, ZE_LIST_NO_GROW));
}

// Index of the first item whose text compares equal to text (a missing item
// counts as null), -1 when none does.
template <class S, class CharT, class List, class Compare>
int FindText(const List& list, const CharT* text, Compare compare) {
    // Walks from the front even when the list is sorted; among equal items the lowest index wins.
    for (int i = 0; i < list.Count(); ++i) {
        const S* item = ItemOf<S>(list, i);
        if (compare(item != nullptr ? static_cast<const CharT*>(*item) : nullptr, text) == 0)
            return i;
    }
    return -1;
}

// Joins the items without a separator. The items "ab", "" and "cd" give "abcd", or "cdab" when
// reverse is non-zero: the order of the items turns, not the characters inside them.
template <class S, class List>
S MergeItems(const List& list, int reverse) {
    S result;
    int count = list.Count();
    for (int k = 0; k < count; ++k) {
        // With three items and reverse set, k = 0, 1, 2 reads the items 2, 1, 0.
        const S* item = ItemOf<S>(list, reverse != 0 ? count - 1 - k : k);
        if (item != nullptr && item->GetLength() > 0)
            result += *item;
    }
    return result;
}

// Keeps the first of several equal items and the order of the rest. Each item is compared with
// those before it, so the time grows with the square of the count. With x, y, x, y the second x
// goes at i = 2, the last y slides to index 2 and goes too, and 2 is returned.
template <class S, class List, class SameText>
int RemoveDuplicates(List& list, SameText same) {
    for (int i = 1; i < list.Count();) {
        const S* item = ItemOf<S>(list, i);
        bool repeated = false;
        for (int j = 0; j < i && !repeated; ++j) {
            const S* earlier = ItemOf<S>(list, j);
            // A missing item is compared as an empty string, so it counts as a repeat of an
            // earlier empty one.
            repeated = same(earlier != nullptr ? *earlier : S(), item != nullptr ? *item : S());
        }
        if (repeated) {
            // i stays put, because the next item now lies at this index; item is stale from here
            // on and is fetched anew in the next round.
            list.Delete(i, 1);
        } else {
            ++i;
        }
    }
    return list.Count();
}

template <class S, class CharT, class List>
int Tokenize(List& list, const CharT* text, const CharT* delims, const ze_tokenizer::Options& options,
             const ze_tokenizer::Width<CharT>& width) {
    // The old items go before text is read, so text and delims must not lie in items of this list.
    // With a null text the list stays empty and the result is 0.
    list.Clear();
    ze_tokenizer::Tokenize(text, delims, options, width, [&](const std::basic_string<CharT>& token) {
        list.Add(S(token.data(), static_cast<int>(token.size())));
    });
    return list.Count();
}

// Takes its arguments in the order of Parse's last six parameters and passes them on unchanged.
// The exact value of merge counts: the tokenizer joins runs of delimiters only for 1 and skips a
// carriage return before splitting at newlines only for 0.
ze_tokenizer::Options MakeOptions(char escape, int merge, int quotes, int stripQuotes, int dropDelim, int brackets) {
    ze_tokenizer::Options o;
    o.escape = escape;
    o.merge = merge;
    o.quotes = quotes;
    o.stripQuotes = stripQuotes;
    o.dropDelim = dropDelim;
    o.brackets = brackets;
    return o;
}

// The cast keeps bytes from 0x80 up positive where char is signed. The tokenizer asks this inside
// quotes, so that a second byte that looks like a quote or the escape character does not act as
// one.
bool IsProcessLeadByte(char c) {
    return ze_isleadbyte(0, static_cast<unsigned char>(c)) != 0;
}

// Case-sensitive byte order; null equals empty.
int CompareBytes(const char* a, const char* b) {
    // Unsigned, so that bytes above 127 rank behind ASCII: 0xE4 against 'z' gives 228 - 122 = 106,
    // where signed char could give a negative result.
    const auto* x = reinterpret_cast<const unsigned char*>(a != nullptr ? a : "");
    const auto* y = reinterpret_cast<const unsigned char*>(b != nullptr ? b : "");
    // Testing x for the terminator is enough, since y equals it while the loop runs. "ab" against
    // "abc" stops at 0 and 'c' and returns -99.
    while (*x != 0 && *x == *y) {
        ++x;
        ++y;
    }
    return static_cast<int>(*x) - static_cast<int>(*y);
}

}  // namespace

// ---- Ze_WStrList

Ze_WStrList::Ze_WStrList() : Ze_ObjList(&Ze_WString::_ZeWStringHandler, ZE_LIST_UNSORTED) {}
Ze_WStrList::Ze_WStrList(int sorted) : Ze_ObjList(&Ze_WString::_ZeWStringHandler, sorted) {}
Ze_WStrList::Ze_WStrList(const Ze_WStrList& other) = default;
Ze_WStrList& Ze_WStrList::operator=(const Ze_WStrList& other) = default;
Ze_WStrList::~Ze_WStrList() = default;

int Ze_WStrList::Add(const Ze_WString& s) {
    return Ze_ObjList::Add(&s);
}
int Ze_WStrList::Insert(int i, const Ze_WString& s) {
    return Ze_ObjList::Insert(i, &s);
}
int Ze_WStrList::Add(const char16_t* text) {
    return Add(Ze_WString(text));
}
int Ze_WStrList::Insert(int i, const char16_t* text) {
    return Insert(i, Ze_WString(text));
}
int Ze_WStrList::Add(const char* text, int cp) {
    return Add(Ze_WString(text, -1, static_cast<unsigned int>(cp)));
}
int Ze_WStrList::Insert(int i, const char* text, int cp) {
    return Insert(i, Ze_WString(text, -1, static_cast<unsigned int>(cp)));
}

int Ze_WStrList::Append(const Ze_WStrList* other) {
    if (other != nullptr)
        AppendList(*other);
    return Count();
}

int Ze_WStrList::Find(const char16_t* text) const {
    return FindText<Ze_WString>(*this, text, ze_strcmpW);
}

const Ze_WString* Ze_WStrList::GetItem(int i) const {
    return ItemOf<Ze_WString>(*this, i);
}

const Ze_WString& Ze_WStrList::GetItemNN(int i) const {
    return ItemOrEmpty<Ze_WString>(*this, i);
}

Ze_WString* Ze_WStrList::GetSafeItem(int i) {
    return SafeItemOf<Ze_WString>(*this, i);
}

int Ze_WStrList::Parse(const char16_t* text, const char16_t* delims, char escape, int merge, int quotes,
                       int stripQuotes, int dropDelim, int brackets) {
    // The default Width has no lead byte test and adds no empty last item. Splitting "a,b" at the
    // comma gives "a" and ",b" while dropDelim is 0, and "a" and "b" once it is set.
    return Tokenize<Ze_WString>(*this, text, delims,
                                MakeOptions(escape, merge, quotes, stripQuotes, dropDelim, brackets),
                                ze_tokenizer::Width<char16_t>{});
}

Ze_WString Ze_WStrList::MergeAll(int reverse) const {
    return MergeItems<Ze_WString>(*this, reverse);
}

int Ze_WStrList::RemoveDupList() {
    return RemoveDuplicates<Ze_WString>(
        *this, [](const Ze_WString& a, const Ze_WString& b) { return ze_stricmpW(a, b) == 0; });
}

// ---- Ze_AStrList

Ze_AStrList::Ze_AStrList() : Ze_ObjList(&Ze_AString::_ZeAStringHandler, ZE_LIST_UNSORTED) {}
Ze_AStrList::Ze_AStrList(int sorted) : Ze_ObjList(&Ze_AString::_ZeAStringHandler, sorted) {}
Ze_AStrList::Ze_AStrList(const Ze_AStrList& other) = default;
Ze_AStrList& Ze_AStrList::operator=(const Ze_AStrList& other) = default;
Ze_AStrList::~Ze_AStrList() = default;

int Ze_AStrList::Add(const Ze_AString& s) {
    return Ze_ObjList::Add(&s);
}
int Ze_AStrList::Insert(int i, const Ze_AString& s) {
    return Ze_ObjList::Insert(i, &s);
}
int Ze_AStrList::Add(const char* text) {
    return Add(Ze_AString(text));
}
int Ze_AStrList::Insert(int i, const char* text) {
    return Insert(i, Ze_AString(text));
}
int Ze_AStrList::Add(const char16_t* text, unsigned int cp) {
    return Add(Ze_AString(text, -1, cp));
}
int Ze_AStrList::Insert(int i, const char16_t* text, unsigned int cp) {
    return Insert(i, Ze_AString(text, -1, cp));
}

int Ze_AStrList::Append(const Ze_AStrList* other) {
    if (other != nullptr)
        AppendList(*other);
    return Count();
}

int Ze_AStrList::Find(const char* text) const {
    // CompareBytes takes null as empty, so a null or empty text finds the first item that is
    // missing or empty.
    return FindText<Ze_AString>(*this, text, CompareBytes);
}

const Ze_AString* Ze_AStrList::GetItem(int i) const {
    return ItemOf<Ze_AString>(*this, i);
}

const Ze_AString& Ze_AStrList::GetItemNN(int i) const {
    return ItemOrEmpty<Ze_AString>(*this, i);
}

Ze_AString* Ze_AStrList::GetSafeItem(int i) {
    return SafeItemOf<Ze_AString>(*this, i);
}

int Ze_AStrList::Parse(const char* text, const char* delims, char escape, int merge, int quotes, int stripQuotes,
                       int dropDelim, int brackets) {
    ze_tokenizer::Width<char> width;
    width.isLeadByte = IsProcessLeadByte;
    // Here the 8-bit list differs from the wide one: a,"" with quotes, stripQuotes and dropDelim
    // set gives "a" and an empty item, where Ze_WStrList gives "a" alone.
    width.emptyLastItem = true;
    return Tokenize<Ze_AString>(*this, text, delims,
                                MakeOptions(escape, merge, quotes, stripQuotes, dropDelim, brackets), width);
}

Ze_AString Ze_AStrList::MergeAll(int reverse) const {
    return MergeItems<Ze_AString>(*this, reverse);
}

int Ze_AStrList::RemoveDupList() {
    // Equality is decided by ze_stricmpA, not by the CompareBytes that Find uses, so items that
    // differ only in the case of their letters are merged here although Find tells them apart.
    return RemoveDuplicates<Ze_AString>(
        *this, [](const Ze_AString& a, const Ze_AString& b) { return ze_stricmpA(a, b) == 0; });
}
