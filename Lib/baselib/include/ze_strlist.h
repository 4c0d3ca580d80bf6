// Lists of strings (Ze_WStrList: UTF-16, Ze_AStrList: 8-bit) and the
// general tokenizer Parse, which splits a text at delimiter characters while
// honouring quotes, one level of brackets and an escape character.
//
// Parse (text, delims, escape, merge, quotes, stripQuotes, dropDelim, brackets)
// clears the list and adds the tokens; returns the count. escape is one
// ASCII character (0: none). Outside quotes and brackets: the escape
// character is dropped; with quotes, " and ' open a quoted run; with
// brackets, ( [ { open a run up to the first closer of their kind; a
// delimiter ends the token (even an empty one). merge 1 skips the
// delimiters that follow directly; otherwise dropDelim 0 makes the delimiter
// the first character of the next token. A CR is dropped when merge is 0 and
// LF is a delimiter. In quotes the escape character takes the next one
// (r, n, t: CR, LF, TAB) and stripQuotes 0 keeps the quotes and escapes.
// A last token is added when it is not empty. An unclosed quote or bracket
// runs to the end of the text.
#pragma once

#include "ze_objlist.h"
#include "ze_string.h"

// Names for the arguments of Parse, one pair a parameter.
inline constexpr char ZE_PARSE_NO_ESCAPE = 0;
// merge: each delimiter ends a token (empty ones too), or a run of
// delimiters counts as one.
inline constexpr int ZE_PARSE_EACH_DELIM = 0;
inline constexpr int ZE_PARSE_MERGE_DELIMS = 1;
// quotes: whether " and ' open a quoted run.
inline constexpr int ZE_PARSE_NO_QUOTES = 0;
inline constexpr int ZE_PARSE_QUOTES = 1;
// stripQuotes: whether the quotes and escapes of a quoted run are dropped.
inline constexpr int ZE_PARSE_KEEP_QUOTES = 0;
inline constexpr int ZE_PARSE_STRIP_QUOTES = 1;
// dropDelim: the delimiter starts the next token, or is dropped.
inline constexpr int ZE_PARSE_DELIM_STARTS_NEXT = 0;
inline constexpr int ZE_PARSE_DROP_DELIM = 1;
// brackets: whether ( [ { open a run up to their closer.
inline constexpr int ZE_PARSE_NO_BRACKETS = 0;
inline constexpr int ZE_PARSE_BRACKETS = 1;

// reverse of MergeAll.
inline constexpr int ZE_MERGE_IN_ORDER = 0;
inline constexpr int ZE_MERGE_REVERSED = 1;

class Ze_WStrList : public Ze_ObjList {
public:
    Ze_WStrList();
    // ZE_LIST_SORTED or ZE_LIST_UNSORTED.
    explicit Ze_WStrList(int sorted);
    Ze_WStrList(const Ze_WStrList& other);
    Ze_WStrList& operator=(const Ze_WStrList& other);
    ~Ze_WStrList();

    // The element shares the string's text; returns the index.
    int Add(const Ze_WString& s);
    int Insert(int i, const Ze_WString& s);
    // A copy of the text (null: an empty element); returns the index.
    int Add(const char16_t* text);
    int Insert(int i, const char16_t* text);
    // 8-bit text of code page cp (0: the process code page).
    int Add(const char* text, int cp);
    int Insert(int i, const char* text, int cp);
    // Appends the other list (null: nothing); returns the count.
    int Append(const Ze_WStrList* other);

    // First item equal to text (case-sensitive); -1 when none.
    int Find(const char16_t* text) const;
    // The item, or null.
    const Ze_WString* GetItem(int i) const;
    // The item, or a shared empty string that must not be written.
    const Ze_WString& GetItemNN(int i) const;
    const Ze_WString& operator[](int i) const { return GetItemNN(i); }
    // A writable item inside the list; null outside.
    Ze_WString* GetSafeItem(int i);

    int Parse(const char16_t* text, const char16_t* delims, char escape, int merge, int quotes, int stripQuotes,
              int dropDelim, int brackets);
    // The non-empty items joined without separator, last first when reverse.
    Ze_WString MergeAll(int reverse) const;
    // Removes every item equal (ignoring ASCII case) to an earlier one;
    // returns the new count.
    int RemoveDupList();
};

class Ze_AStrList : public Ze_ObjList {
public:
    Ze_AStrList();
    explicit Ze_AStrList(int sorted);
    Ze_AStrList(const Ze_AStrList& other);
    Ze_AStrList& operator=(const Ze_AStrList& other);
    ~Ze_AStrList();

    int Add(const Ze_AString& s);
    int Insert(int i, const Ze_AString& s);
    int Add(const char* text);
    int Insert(int i, const char* text);
    // UTF-16 text converted into code page cp (0: the process code page).
    int Add(const char16_t* text, unsigned int cp);
    int Insert(int i, const char16_t* text, unsigned int cp);
    int Append(const Ze_AStrList* other);

    int Find(const char* text) const;
    const Ze_AString* GetItem(int i) const;
    const Ze_AString& GetItemNN(int i) const;
    const Ze_AString& operator[](int i) const { return GetItemNN(i); }
    Ze_AString* GetSafeItem(int i);

    // As Ze_WStrList::Parse on 8-bit text; a null text gives no tokens and
    // null delims no delimiters. In quotes a lead byte of the process code
    // page (932, 936, 949, 950) takes the byte after it along. A text whose
    // last character handled is not a delimiter ends with an item even when
    // that is empty.
    int Parse(const char* text, const char* delims, char escape, int merge, int quotes, int stripQuotes, int dropDelim,
              int brackets);
    Ze_AString MergeAll(int reverse) const;
    int RemoveDupList();
};
