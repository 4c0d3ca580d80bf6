// The HTML document: reads HTML that need not be well formed into the same
// node tree as XML. Tags are classified by name instead of being paired:
// some never have content, some keep it as raw text, paragraphs, rows and
// cells end where the next one starts, and an element whose end is missing
// takes the rest of the text.
#pragma once

#include "ze_domelement.h"
#include "ze_string.h"

class Ze_HtmlDOM : public Ze_DOMElemList {
public:
    // Elements nest at most this deep; deeper content fails the load.
    static constexpr int kMaxDepth = 256;

    // parseContent, parseAttributes, keepWhitespaceAndComments (see
    // Ze_DOMElemList); the default keeps everything: (1, 1, 1).
    Ze_HtmlDOM();
    Ze_HtmlDOM(int parseContent, int parseAttributes, int keepWhitespaceAndComments);
    Ze_HtmlDOM(const Ze_HtmlDOM& other) = default;
    Ze_HtmlDOM& operator=(const Ze_HtmlDOM& other) = default;
    ~Ze_HtmlDOM() = default;

    // Parses text and appends its nodes. 1 on success; 0 for a null text, len
    // below 1, an unterminated comment or nesting deeper than kMaxDepth; after
    // a failure the document holds exactly the nodes it held before.
    int Load(const char16_t* text, int len);
    // Parses text into list, giving the added nodes the parent pointer parent.
    int Load(Ze_DOMElemList* list, const char16_t* text, int len, Ze_DOMElement* parent);
    // Bytes in the charset of the first META tag that names one, else in
    // codePage (0: the process code page).
    int Load(const char* data, int len, unsigned int codePage);

    // Sets the charset in the Content-type META of each top-level HEAD
    // (adding one with addIfMissing); 1 when a META was updated, else 0.
    int SetCharSet(unsigned int codePage, int addIfMissing);

    // Length of the tag name at text (behind "<"): 3 for "!--", 2 for names
    // beginning with tr or td, 5 for table, 8 for "!DOCTYPE"; 0 when text
    // starts no tag.
    static int GetTagName(const char16_t* text, int len);
    // The node kind of a tag name: 32, 48, 64, 80, 96, 97 or 98; 0 for a name
    // with characters of 128 or more that no row names.
    static int FindTagStyle(const char16_t* name, int len);
    // As the XML tokenizer: offset of the start tag's end ("/>" turns kind
    // into 49), endOffset behind it; -1 when not found.
    static int FindBeginTagPos(const char16_t* name, const char16_t* text, int len, int& kind, int& endOffset);
    // Element ends: offset of the end from the start of the content, with
    // endOffset behind the end tag (or where the next element begins); -1
    // when no end is found.
    static int FindTagEndPos(const char16_t* name, const char16_t* text, int len, int& kind, int& endOffset);
    static int FindOptionTagEndPos(const char16_t* name, const char16_t* text, int len, int& kind, int& endOffset);
    static int FindTrTdTagEndPos(const char16_t* name, const char16_t* text, int len, int& kind, int& endOffset);

protected:
    // Offset of the first "<" followed by tag (any case) within len bytes.
    static int FindTag_A(const char* tag, const char* data, int len);
    // Offset of the ">" closing the tag at data (comments skipped), or -1.
    static int FindPairTag_A(const char* data, int len);
    // The charset named by the first META tag that has one: 1 and charset
    // filled, else 0.
    static int GetCharSet_A(const char* data, int len, Ze_AString& charset);

private:
    int LoadAt(Ze_DOMElemList* list, const char16_t* text, int len, Ze_DOMElement* parent, int depth);
};
