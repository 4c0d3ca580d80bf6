// The tokenizer over bytes decoded a small piece at a time reports exactly
// what it reports over the text converted whole: constructs, names and texts
// cut at every place, UTF-8 characters (and broken ones) split between
// pieces, 0 bytes, damaged markup, and the fuzz corpora of the XML readers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "xml/xml_text_window.h"
#include "ze_codepage.h"
#include "ze_xmldom.h"

namespace {

// Every report as one line of text.
class Recorder : public Ze_SAXCtxHandler {
public:
    std::u16string log;

    // The code page is logged as a single character, which holds numbers up to 65535 and so both
    // 1252 and 65001.
    int OnCharSet(unsigned int cp) override { return Add(u"charset", std::u16string(1, char16_t(cp))); }
    int OnProcessingInstruction(const char16_t* n, int nl, const char16_t* a, int al) override {
        return Add(u"pi", Two(n, nl, a, al));
    }
    int OnDocType(const char16_t* n, int nl, const char16_t* b, int bl) override {
        return Add(u"doctype", Two(n, nl, b, bl));
    }
    int OnEmptyElement(const char16_t* n, int nl, const char16_t* a, int al) override {
        return Add(u"empty", Two(n, nl, a, al));
    }
    int OnStartElement(const char16_t* n, int nl, const char16_t* a, int al) override {
        return Add(u"start", Two(n, nl, a, al));
    }
    int OnEndElement(const char16_t* n, int nl) override { return Add(u"end", Of(n, nl)); }
    int OnWhiteSpace(const char16_t* t, int l) override { return Add(u"space", Of(t, l)); }
    int OnText(const char16_t* t, int l) override { return Add(u"text", Of(t, l)); }
    int OnCData(const char16_t* t, int l) override { return Add(u"cdata", Of(t, l)); }
    int OnComment(const char16_t* t, int l) override { return Add(u"comment", Of(t, l)); }

private:
    // A null pointer is logged differently from an empty text, so both ways of parsing must agree
    // on that too. The length alone decides how much is copied, which keeps 0 characters inside a
    // text.
    static std::u16string Of(const char16_t* p, int n) {
        return p == nullptr ? u"<null>" : std::u16string(p, static_cast<std::size_t>(n));
    }
    static std::u16string Two(const char16_t* a, int an, const char16_t* b, int bn) {
        return Of(a, an) + u"|" + Of(b, bn);
    }
    // Each report gets its own line in order of arrival, so a text delivered in two parts does not
    // match the same text delivered in one.
    int Add(const char16_t* kind, const std::u16string& what) {
        log += kind;
        log += u" ";
        log += what;
        log += u"\n";
        return 1;
    }
};

// The result digit is appended to the log, so two parses with the same reports but different
// outcomes still compare as different.
std::u16string Whole(const std::string& bytes, unsigned codePage) {
    Recorder r;
    const int result = Ze_SAXIterator(&r).Parse(bytes.data(), static_cast<int>(bytes.size()), codePage);
    return r.log + u"result " + char16_t(u'0' + result);
}

// As ParseInPieces, with pieces of the given size.
std::u16string InPieces(const std::string& bytes, unsigned codePage, int pieceBytes) {
    Recorder r;
    const int len = static_cast<int>(bytes.size());
    Ze_AString charset;
    // A declared encoding replaces the caller's code page. This has to be settled before the
    // window is made, since the window decodes with it, and it is logged first, ahead of the
    // reports from the walk.
    if (Ze_SAXIterator::GetCharSet_A(bytes.data(), len, charset) == 1 && !charset.IsEmpty()) {
        codePage = ze_findcodepageA(charset);
        r.OnCharSet(codePage);
    }
    // Whole logs into its own recorder, so a charset line already noted here is dropped and does
    // not appear twice.
    if (!ze_xml::TextWindow::DecodesInPieces(codePage))
        return Whole(bytes, codePage);
    ze_xml::TextWindow window(bytes.data(), len, codePage, pieceBytes);
    const int result = ze_xml::Walk(r, window);
    return r.log + u"result " + char16_t(u'0' + result);
}

// Pieces of one byte put a boundary inside every multi-byte character, and the larger sizes move
// the boundaries elsewhere. A failed ASSERT leaves only this function, so the caller goes on with
// its next input.
void ExpectSameReports(const std::string& bytes, const std::string& label) {
    for (const unsigned codePage : {65001u, 1252u}) {
        const std::u16string whole = Whole(bytes, codePage);
        for (const int piece : {1, 2, 3, 5, 8, 13, 64}) {
            ASSERT_EQ(whole, InPieces(bytes, codePage, piece))
                << label << " in code page " << codePage << ", pieces of " << piece;
        }
    }
}

TEST(XmlTextWindow, ConstructsCutAtEveryPlaceReportAsWhole) {
    // The two texts with a 0 byte are given an explicit length, 19 and 12, because a plain literal
    // would end at that byte.
    const std::vector<std::string> texts = {
        "<?xml version=\"1.0\"?><!DOCTYPE d [<!ELEMENT a (b)>]><d a=\"1 > 2\" b='x'>t &amp; u<e/><f x=\"/>\"/>"
        "<!-- c > -- --><![CDATA[ ]] > ]]><![cdata[y]]><!other thing><?pi a?></d>",
        "<a>  lead and trail  </a ><b>\r\n\t</b  x><c></c></a-b></c.d></",
        "<root><my-tag attr><1a>< a><x:y z=\"<!-- not -->\"/><z <!-- in tag --> q=\"1\"></z></root>",
        "<a_name_longer_than_the_lookahead x=\"1\">t</a_name_longer_than_the_lookahead><!DOCTYPE_and_more>",
        "<a><b></a>",
        "<a></ab>",
        "</a>",
        "<a><!-- open",
        "<a><![CDATA[ open",
        "<a x=\"open>",
        "<a></a",
        "<abc></ab>tail</abc>",
        "text only, < and > and </ and <! alone",
        "<a>\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 \xC3 \xE2\x82 \xF0\x9F\x98 \x80\x80\x80\x80\x80 \xFF\xFE \xED\xA0\x80"
        "\xE0\x80\x80 \xC0\xAF</a>",
        "<\xC3\xA9t\xC3\xA9 \xC3\xA9=\"\xE2\x82\xAC\">\xEA\xB0\x80</\xC3\xA9t\xC3\xA9>",
        std::string("<a>before\0after</a>", 19),
        std::string("<a>x</a>\0<b>", 12),
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><a>\xEA\xB0\x80</a>",
    };
    for (const auto& text : texts) {
        ExpectSameReports(text, text);
        // Every proper prefix is tried, from the empty input on, so the input ends once inside
        // each construct and character. A text of 19 bytes gives 20 inputs with 14 comparisons
        // each, 280 in all.
        for (std::size_t n = 0; n < text.size(); ++n)
            ExpectSameReports(text.substr(0, n), text + " cut at " + std::to_string(n));
    }
}

TEST(XmlTextWindow, CorpusFilesAndTheirOneByteChangesReportAsWhole) {
    for (const char* target : {"xml_load", "dataset_xml", "stream_xml"}) {
        const std::filesystem::path dir = std::filesystem::path(ZE_FUZZ_CORPUS_DIR) / target;
        // A missing corpus directory makes the iterator throw, so the test fails instead of
        // passing without any input.
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            std::ifstream file(entry.path(), std::ios::binary);
            // The extra parentheses keep this from being read as a function declaration, and
            // binary mode keeps line ends as they are in the file.
            const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            ExpectSameReports(bytes, entry.path().string());
            for (std::size_t at = 0; at < bytes.size(); ++at) {
                // Four characters of markup and the lead byte of a two-byte UTF-8 character. Each
                // change starts from a fresh copy, so only one byte differs at a time; a file of
                // 100 bytes gives 501 inputs.
                for (const char c : {'<', '>', '/', '-', '\xC3'}) {
                    std::string changed = bytes;
                    changed[at] = c;
                    ExpectSameReports(changed, entry.path().string() + " byte " + std::to_string(at));
                }
            }
        }
    }
}

// The public form over a document many pieces long, with a text run and a
// comment longer than a piece.
TEST(XmlTextWindow, LongDocumentParsesInPiecesAsWhole) {
    std::string doc = "<?xml version=\"1.0\" encoding=\"utf-8\"?><d>";
    for (int i = 0; i < 20000; ++i)
        doc += "<r n=\"" + std::to_string(i) + "\"><c>\xEA\xB0\x80 " + std::to_string(i * 7) + "</c><e/></r>";
    doc.append("<t>").append(200000, 'x').append("</t><!--").append(150000, '-').append(" --></d>");
    // Guards the premise of the test: a larger piece size could otherwise let the document fit
    // into a few pieces unnoticed.
    ASSERT_GT(doc.size(), 4u * ze_xml::TextWindow::kPieceBytes);
    Recorder whole, pieces;
    EXPECT_EQ(Ze_SAXIterator(&whole).Parse(doc.data(), static_cast<int>(doc.size()), 0), 1);
    EXPECT_EQ(Ze_SAXIterator(&pieces).ParseInPieces(doc.data(), static_cast<int>(doc.size()), 0), 1);
    // Compared as a plain condition, so a mismatch does not print two logs of several hundred
    // thousand characters.
    EXPECT_TRUE(whole.log == pieces.log);
    // Cuts the final "</d>" down to "<", which leaves d open, so the parse in pieces has to return
    // 0.
    doc.resize(doc.size() - 3);
    Recorder cut;
    EXPECT_EQ(Ze_SAXIterator(&cut).ParseInPieces(doc.data(), static_cast<int>(doc.size()), 0), 0);
}

}  // namespace
