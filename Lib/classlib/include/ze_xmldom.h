// The XML tokenizer (Ze_SAXIterator reporting to a Ze_SAXCtxHandler) and the
// XML document (Ze_XmlDOM), which fills itself from UTF-16 text or from bytes
// whose encoding the XML declaration names.
//
// The tokenizer is lenient: it checks only that start and end tags pair up
// and hands attribute text to the handler unparsed. Quoted attribute values
// may hold ">" and "/>". Elements nest at most Ze_SAXIterator::kMaxDepth deep.
#pragma once

#include "ze_domelement.h"
#include "ze_string.h"

// Receives what the tokenizer finds. Texts are pointers into the parsed
// text with a length in characters, never terminated; a missing attribute
// text is null with length 0. The tokenizer ignores the results.
class Ze_SAXCtxHandler {
public:
    Ze_SAXCtxHandler() = default;
    Ze_SAXCtxHandler(const Ze_SAXCtxHandler&) = default;
    Ze_SAXCtxHandler& operator=(const Ze_SAXCtxHandler&) = default;
    virtual ~Ze_SAXCtxHandler() = default;

    // The code page of the encoding named by the declaration of byte input.
    virtual int OnCharSet(unsigned int codePage) = 0;
    // "<?name attributes?>"; the name without "?".
    virtual int OnProcessingInstruction(const char16_t* name, int nameLen, const char16_t* attrs, int attrsLen) = 0;
    virtual int OnDocType(const char16_t* name, int nameLen, const char16_t* body, int bodyLen) = 0;
    virtual int OnEmptyElement(const char16_t* name, int nameLen, const char16_t* attrs, int attrsLen) = 0;
    virtual int OnStartElement(const char16_t* name, int nameLen, const char16_t* attrs, int attrsLen) = 0;
    virtual int OnEndElement(const char16_t* name, int nameLen) = 0;
    // White space before or after text, or a run of white space alone.
    virtual int OnWhiteSpace(const char16_t* text, int len) = 0;
    // Text between tags without its surrounding white space.
    virtual int OnText(const char16_t* text, int len) = 0;
    virtual int OnCData(const char16_t* text, int len) = 0;
    virtual int OnComment(const char16_t* text, int len) = 0;
};

class Ze_SAXIterator {
public:
    // Open elements deeper than this fail the parse.
    static constexpr int kMaxDepth = 256;

    explicit Ze_SAXIterator(Ze_SAXCtxHandler* handler = nullptr) noexcept : m_handler(handler) {}
    Ze_SAXIterator(const Ze_SAXIterator&) = default;
    Ze_SAXIterator& operator=(const Ze_SAXIterator&) = default;

    // 1 on success (also for a null text or len 0); 0 for a null handler or
    // malformed markup.
    int Parse(const char16_t* text, int len);
    // Bytes: the declaration's encoding (reported through OnCharSet) or
    // codePage (0: the process code page) converts them to UTF-16 first.
    int Parse(const char* data, int len, unsigned int codePage);
    // The byte form, decoding a bounded window at a time where the code page
    // allows it (UTF-8, 1252): the same reports and result as Parse, but the
    // pointers a report passes hold only while it runs.
    int ParseInPieces(const char* data, int len, unsigned int codePage);

    // Offset of the first "<" followed by tag within the first len bytes; -1
    // when none, -2 for a null tag or data or len below 1.
    static int FindTag_A(const char* tag, const char* data, int len);
    // The encoding name of the XML declaration in the first len bytes:
    // 1 when one was read into charset (or the declarations ran out at len),
    // 0 when there is no usable declaration.
    static int GetCharSet_A(const char* data, int len, Ze_AString& charset);
    // Length of the tag name at text (behind "<" or "</"): 3 for "!--", 8 for
    // "![CDATA["; 0 when text starts no tag.
    static int GetTagName(const char16_t* text, int len);
    // Offset (from text) where the construct of the given kind ends, with
    // endOffset behind its closing mark; -1 when no end lies within len. An
    // element closed by "/>" turns kind into 49.
    static int FindBeginTagPos(const char16_t* name, const char16_t* text, int len, int& kind, int& endOffset);

private:
    Ze_SAXCtxHandler* m_handler;
};

class Ze_XmlDOM : public Ze_DOMElemList {
public:
    Ze_XmlDOM(int parseContent = 1, int parseAttributes = 1, int keepWhitespaceAndComments = 0);
    Ze_XmlDOM(const Ze_XmlDOM& other) = default;
    Ze_XmlDOM& operator=(const Ze_XmlDOM& other) = default;
    ~Ze_XmlDOM() = default;

    // Parses text and appends its nodes; the code page becomes the process
    // code page. 1 on success; 0 for malformed markup, the document then
    // keeping exactly the nodes it held before.
    int Load(const char16_t* text, int len);
    // Bytes in the declaration's encoding, else in codePage (0: the process
    // code page); a declared encoding becomes the document's code page.
    int Load(const char* data, int len, unsigned int codePage);

    // Names codePage in the first top-level xml declaration; with
    // addIfMissing inserts one at index 0 when there is none. 1 when a
    // declaration was found, else 0.
    int SetCharSet(unsigned int codePage, int addIfMissing);

    // 1 when an XML declaration starts within the first 10 bytes.
    static int IsXML_A(const char* data, int len);

    // Where and why the last Load found malformed markup, as "line L,
    // column C: what" (both from 1, the column in characters); empty when
    // it succeeded.
    const Ze_WString& GetSyntaxError() const { return m_syntaxError; }

private:
    int LoadWide(const char16_t* text, int len);

    Ze_WString m_syntaxError;
};
