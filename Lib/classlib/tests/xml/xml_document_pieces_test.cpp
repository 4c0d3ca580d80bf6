// The document's byte load decodes UTF-8 and 1252 a window at a time. It
// must build exactly the nodes, and give exactly the result and syntax
// error, that loading the bytes converted whole gives: for the fuzz corpora of the XML readers,
// every prefix and one-byte change of them, and documents placed so that a
// window ends at every place of their markup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "xml/xml_text_window.h"
#include "ze_codepage.h"
#include "ze_xmldom.h"

namespace {

std::u16string Wide(const Ze_WString& s) {
    return s.IsEmpty() ? std::u16string() : std::u16string(s, static_cast<std::size_t>(s.GetLength()));
}

std::u16string Number(int n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

// Every node with what it holds, one per line, children indented.
void Dump(const Ze_DOMElemList& list, const std::u16string& indent, std::u16string& out) {
    for (int i = 0; i < list.Count(); ++i) {
        const Ze_DOMElement& node = list[i];
        out += indent;
        out += Number(node.type);
        out += u" <";
        out += Wide(node.tag);
        out += u">";
        for (int a = 0; a < node.attrs.Count(); ++a) {
            out += u" ";
            out += Wide(node.attrs[a].Id());
            out += u"=[";
            out += Wide(node.attrs[a].Str());
            out += u"]";
        }
        out += u" {";
        out += Wide(node.attrText);
        out += u"} [";
        out += Wide(node.text);
        out += u"] #";
        out += Number(node.GetParentIndex());
        out += u"\n";
        std::u16string deeper = indent;
        deeper += u' ';
        Dump(node.children, deeper, out);
    }
}

// A document holding one node already, then the bytes loaded into it.
struct Loaded {
    int result = 0;
    std::u16string nodes;
    std::u16string syntaxError;  // where and why a failed load stopped
};

Ze_XmlDOM DocumentWithOneNode(int keep) {
    Ze_XmlDOM dom(1, 1, keep);
    Ze_DOMElement held;
    held.tag = u"held";
    dom.Add(held, nullptr);
    return dom;
}

Loaded Finish(const Ze_XmlDOM& dom, int result) {
    Loaded loaded{result, {}, Wide(dom.GetSyntaxError())};
    Dump(dom, u"", loaded.nodes);
    return loaded;
}

// The reference: the bytes converted to UTF-16 whole, then loaded as text.
Loaded LoadedWhole(const std::string& bytes, unsigned codePage, int keep) {
    Ze_XmlDOM dom = DocumentWithOneNode(keep);
    const int len = static_cast<int>(bytes.size());
    Ze_AString charset;
    if (Ze_SAXIterator::GetCharSet_A(bytes.data(), len, charset) == 1 && !charset.IsEmpty())
        codePage = ze_findcodepageA(charset);
    const Ze_WString text(bytes.data(), len, codePage);
    return Finish(dom, dom.Load(text, text.GetLength()));
}

Loaded LoadedFromBytes(const std::string& bytes, unsigned codePage, int keep) {
    Ze_XmlDOM dom = DocumentWithOneNode(keep);
    const int result = dom.Load(bytes.data(), static_cast<int>(bytes.size()), codePage);
    for (int i = 1; i < dom.Count(); ++i)
        EXPECT_EQ(dom[i].children.GetCodePage(), dom.GetCodePage());
    return Finish(dom, result);
}

void ExpectSameNodes(const std::string& bytes, const std::string& label) {
    for (const unsigned codePage : {65001u, 1252u}) {
        for (const int keep : {0, 1}) {
            const Loaded whole = LoadedWhole(bytes, codePage, keep);
            const Loaded pieces = LoadedFromBytes(bytes, codePage, keep);
            ASSERT_EQ(whole.result, pieces.result) << label << " in " << codePage << " keep " << keep;
            ASSERT_TRUE(whole.nodes == pieces.nodes) << label << " in " << codePage << " keep " << keep;
            ASSERT_TRUE(whole.syntaxError == pieces.syntaxError) << label << " in " << codePage << " keep " << keep;
            ASSERT_EQ(whole.result == 1, whole.syntaxError.empty()) << label;
        }
    }
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

TEST(XmlDocumentPieces, CorpusFilesTheirPrefixesAndOneByteChangesLoadAsWhole) {
    for (const char* target : {"xml_load", "xml_pieces", "dataset_xml", "stream_xml"}) {
        const std::filesystem::path dir = std::filesystem::path(ZE_FUZZ_CORPUS_DIR) / target;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const std::string bytes = ReadFile(entry.path());
            const std::string name = entry.path().string();
            ExpectSameNodes(bytes, name);
            for (std::size_t n = 0; n < bytes.size(); ++n)
                ExpectSameNodes(bytes.substr(0, n), name + " cut at " + std::to_string(n));
            for (std::size_t at = 0; at < bytes.size(); ++at) {
                for (const char c : {'<', '>', '/', '"', '&', '\0', '\xC3'}) {
                    std::string changed = bytes;
                    changed[at] = c;
                    ExpectSameNodes(changed, name + " byte " + std::to_string(at) + " = " + std::to_string(c));
                }
            }
        }
    }
}

// Markup whose names, attribute ids and references repeat, so that names
// seen in one window are met again in the next.
const std::string kMarkup =
    "<Root a=\"1\" b='x &amp; y'><Row id=\"r1\"><Col>t&lt;1&gt;</Col><Col x=\"\xC3\xA9\xE2\x82\xAC\">"
    "\xEA\xB0\x80 z</Col><!-- note --></Row><Row id=\"r2\" ><Col/><![CDATA[ <raw> ]]>  tail  </Row>"
    "<?pi data?></Root>";

TEST(XmlDocumentPieces, WindowEndingAtEveryPlaceOfTheMarkupLoadsAsWhole) {
    constexpr int kPiece = ze_xml::TextWindow::kPieceBytes;
    for (std::size_t k = 0; k <= kMarkup.size(); ++k) {
        // Skipped "<!x>" constructs and blanks in front put the first
        // window's end k bytes into the markup.
        const std::size_t lead = static_cast<std::size_t>(kPiece) - k;
        std::string doc;
        for (std::size_t i = 0; i + 4 <= lead; i += 4)
            doc += "<!x>";
        doc.append(lead - doc.size(), ' ');
        ExpectSameNodes(doc + kMarkup + kMarkup, "window end at " + std::to_string(k));
    }
}

// Bytes a window long and more: many names and texts over many windows,
// and a text longer than a window.
TEST(XmlDocumentPieces, LongDocumentLoadsAsWhole) {
    std::string doc = "<?xml version=\"1.0\" encoding=\"utf-8\"?><d>";
    for (int i = 0; i < 12000; ++i)
        doc += "<r" + std::to_string(i % 37) + " n=\"" + std::to_string(i) + "\">\xEA\xB0\x80 " + std::to_string(i) +
               "</r" + std::to_string(i % 37) + ">";
    doc.append("<t>").append(150000, 'x').append("</t></d>");
    ASSERT_GT(doc.size(), 4u * ze_xml::TextWindow::kPieceBytes);
    ExpectSameNodes(doc, "long document");
}

// Texts and values long enough to be given the window's storage rather
// than copied: plain and with references, several in one tag and one
// window, in every kind of node, at the end of the bytes, and in
// documents that fail.
TEST(XmlDocumentPieces, LongTextsAndValuesLoadAsWhole) {
    const std::string longText(100000, 'x');
    std::string withReferences;
    for (int i = 0; i < 20000; ++i)
        withReferences += "ab&amp;&#65;&lt;";
    std::string wideText;  // two bytes a character in UTF-8
    for (int i = 0; i < 40000; ++i)
        wideText += "\xC3\xA9";
    const std::string cases[] = {
        "<d><t>" + longText + "</t><u/></d>",
        "<d><t>" + withReferences + "</t></d>",
        "<d><t>  " + longText + "  </t>" + longText + "</d>",
        "<d><![CDATA[" + longText + "]]><!--" + longText + "--></d>",
        "<d v=\"" + longText + "\" w='" + withReferences + "' x=" + longText + " y=\"1\"/>",
        "<d v=\"" + longText + "\"><e w=\"" + longText + "\">" + longText + "</e></d>",
        "<d v = \"" + longText + "\" b=(" + longText + ") c=\"a\\\"" + longText + "\"/>",
        "<d>" + std::string(100000, ' ') + "<e/>" + longText,
        "<d><t>" + longText + "</t>",
        "<d v=\"" + longText + "\"><t>" + longText + "</x></d>",
        "<d>" + wideText + "</d>",
    };
    int n = 0;
    for (const std::string& doc : cases)
        ExpectSameNodes(doc, "case " + std::to_string(n++));
}

}  // namespace
