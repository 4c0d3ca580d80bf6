// Message tables: the text of every message code, one table per language, and
// the directory that picks a table by code page.
#pragma once

// One row of a message table. Texts may hold LF characters and printf-style
// placeholders; "%s" placeholders are filled with a message's arguments.
struct Ze_MsgRow {
    int code;
    const char16_t* text;
};

// One row of the table directory.
struct Ze_MsgTableDir {
    unsigned int codePage;
    const Ze_MsgRow* table;
};

// Code of the row that ends every table; its text is null.
inline constexpr int ze_MsgTableEndCode = -99999;

// Codes are written in hexadecimal as 32-bit patterns; error codes have the
// top bit set and so read as negative ints.
constexpr int ze_MsgCode(unsigned int bits) noexcept {
    return static_cast<int>(bits);
}

// Tables are scanned from the first row; when a code has several rows the
// first one is its text. Each ends with {ze_MsgTableEndCode, nullptr}.
extern const Ze_MsgRow ze_MsgTableEnglish[];   // code page 1252, and the fallback
extern const Ze_MsgRow ze_MsgTableKorean[];    // code page 949
extern const Ze_MsgRow ze_MsgTableJapanese[];  // code page 932

// 1252 English, 949 Korean, 932 Japanese, then {0, nullptr}.
extern const Ze_MsgTableDir ze_MsgTableDirectory[];
