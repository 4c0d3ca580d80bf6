// The XML tokenizer over bytes decoded a few bytes at a time must report
// exactly what it reports over the bytes converted whole. The first input
// byte picks the piece size and the code page; the rest is the document.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "xml/xml_text_window.h"
#include "ze_codepage.h"
#include "ze_xmldom.h"

namespace {

// Every report appended to one text.
class Recorder : public Ze_SAXCtxHandler {
public:
    std::u16string log;

    int OnCharSet(unsigned int) override { return 1; }
    int OnProcessingInstruction(const char16_t* n, int nl, const char16_t* a, int al) override {
        return Add(u'P', n, nl, a, al);
    }
    int OnDocType(const char16_t* n, int nl, const char16_t* b, int bl) override { return Add(u'D', n, nl, b, bl); }
    int OnEmptyElement(const char16_t* n, int nl, const char16_t* a, int al) override {
        return Add(u'E', n, nl, a, al);
    }
    int OnStartElement(const char16_t* n, int nl, const char16_t* a, int al) override {
        return Add(u'S', n, nl, a, al);
    }
    int OnEndElement(const char16_t* n, int nl) override { return Add(u'/', n, nl, nullptr, 0); }
    int OnWhiteSpace(const char16_t* t, int l) override { return Add(u'W', t, l, nullptr, 0); }
    int OnText(const char16_t* t, int l) override { return Add(u'T', t, l, nullptr, 0); }
    int OnCData(const char16_t* t, int l) override { return Add(u'C', t, l, nullptr, 0); }
    int OnComment(const char16_t* t, int l) override { return Add(u'!', t, l, nullptr, 0); }

private:
    int Add(char16_t kind, const char16_t* a, int an, const char16_t* b, int bn) {
        log += kind;
        if (a != nullptr)
            log.append(a, static_cast<std::size_t>(an));
        log += u'\x1';
        if (b != nullptr)
            log.append(b, static_cast<std::size_t>(bn));
        log += u'\x2';
        return 1;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    unsigned codePage = (data[0] & 0x80) != 0 ? 1252u : 65001u;
    const int piece = (data[0] & 0x3F) + 1;
    const char* doc = reinterpret_cast<const char*>(data + 1);
    const int len = static_cast<int>(size - 1);
    // A declared encoding wins, as in ParseInPieces.
    Ze_AString charset;
    if (Ze_SAXIterator::GetCharSet_A(doc, len, charset) == 1 && !charset.IsEmpty())
        codePage = ze_findcodepageA(charset);
    if (!ze_xml::TextWindow::DecodesInPieces(codePage))
        return 0;
    Recorder whole, pieces;
    const int a = Ze_SAXIterator(&whole).Parse(doc, len, codePage);
    ze_xml::TextWindow window(doc, len, codePage, piece);
    const int b = ze_xml::Walk(pieces, window);
    if (a != b || whole.log != pieces.log)
        std::abort();
    return 0;
}
