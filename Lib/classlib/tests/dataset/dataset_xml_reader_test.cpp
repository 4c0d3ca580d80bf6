// The streaming dataset XML reader against the document-based reading it
// replaced, kept here as the reference: both read the same inputs (the fuzz
// corpora, every prefix and many one-byte changes of them, and a table of
// damaged and unusual texts) and must leave the same dataset and result.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ze_codepage.h"
#include "ze_dataset.h"
#include "ze_xmldom.h"

namespace {

// The node type is checked as well as the name, so a processing instruction or other markup with
// the same name doesn't count. Names compare without regard to case, so <Dataset> matches too.
bool IsDatasetTag(const Ze_DOMElement& node, const char16_t* tag) {
    return (node.type == ZE_DOM_ELEMENT || node.type == ZE_DOM_EMPTY_ELEMENT) && ze_stricmpW(node.tag, tag) == 0;
}

// Looks at the list's own entries in document order and doesn't descend, so a dataset two levels
// down is not found. The result points into the list and must be used while the document is alive.
const Ze_DOMElement* FirstTagged(const Ze_DOMElemList& list, const char16_t* tag) {
    for (int i = 0; i < list.Count(); ++i)
        if (IsDatasetTag(list[i], tag))
            return list.GetItem(i);
    return nullptr;
}

// The reference: the whole document is built, then its dataset element read.
int ReferenceLoad(Ze_Dataset& ds, const Ze_Buffer& in, int clear) {
    // Clearing comes before parsing, so a text that cannot be read leaves an emptied dataset when
    // clear is set and the old contents when it is not.
    if (clear)
        ds.ClearAll();
    Ze_XmlDOM document(1, 1, 0);
    if (in.GetLength() == 0 || !document.Load(static_cast<const char*>(in), static_cast<int>(in.GetLength()), 0))
        return -1;
    const Ze_DOMElement* dataset = FirstTagged(document, u"dataset");
    // The inner load gets ZE_DS_LOAD_CLEAR whatever the caller passed. The caller's flag therefore
    // matters where no dataset element is reached, which is why both settings are compared.
    return dataset == nullptr ? -1 : ds.LoadDataXml(*dataset, ZE_DS_LOAD_CLEAR);
}

// The text form differs from the byte form in where it looks: a top-level root element, if there
// is one, takes precedence. For a top-level dataset "top" followed by a root holding "in", the
// bytes load "top" and the text loads "in".
int ReferenceLoad(Ze_Dataset& ds, const char16_t* text, int len, int clear) {
    if (clear)
        ds.ClearAll();
    Ze_XmlDOM document(1, 1, 0);
    if (text == nullptr || !document.Load(text, len))
        return -1;
    const Ze_DOMElement* root = FirstTagged(document, u"root");
    // Once a root is found there is no falling back to the top level. An empty root followed by a
    // dataset gives -1 here, while the byte form loads that dataset.
    const Ze_DOMElement* dataset = FirstTagged(root != nullptr ? root->children : document, u"dataset");
    return dataset == nullptr ? -1 : ds.LoadDataXml(*dataset, ZE_DS_LOAD_CLEAR);
}

std::string Printable(const Ze_WString& s) {
    std::string out;
    for (int i = 0; i < s.GetLength(); ++i) {
        const char16_t c = s.GetAt(i);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            // A UTF-16 unit takes at most four hex digits, so the escape needs six characters and
            // the terminator, well within the twelve.
            char hex[12];
            std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(c));
            out += hex;
        }
    }
    return out;
}

// The type tag goes in front of the text, so an integer 5 and a string "5" differ in the dump. A
// missing cell prints as a bare dash, which no present cell can produce because of its colon.
std::string CellDump(const Ze_Variant* v) {
    if (v == nullptr)
        return "-";
    return std::to_string(v->vt) + ":" + Printable(v->ToString());
}

// Everything a load sets, in a readable form.
std::string Describe(const Ze_Dataset& ds, int result) {
    // Two loads count as equal when these strings are equal, so anything a load newly sets has to
    // be added here or a difference in it goes unnoticed.
    std::string out = "result " + std::to_string(result) + " id " + Printable(ds.GetId()) + " updated " +
                      std::to_string(ds.IsUpdated()) + " rows " + std::to_string(ds.GetRowCount()) + "\n";
    const int columns = ds.GetNormalCount();
    for (int c = 0; c < columns; ++c) {
        const Ze_ColInfo* info = ds.GetColInfo(c);
        out += "col " + Printable(info->id) + " " + std::to_string(info->type) + " " + std::to_string(info->size) +
               " " + std::to_string(info->summ) + " " + Printable(info->text) + "\n";
    }
    for (int k = 0; k < ds.GetConstCount(); ++k)
        out += "const " + CellDump(ds.GetConstColumn(k)) + "\n";
    // Rows are walked by physical position, so the dump doesn't depend on grouping or hiding. The
    // cell loop also asks for the index just past the last normal column, and both readers must
    // agree on the answer there.
    for (int p = 0; p < ds.GetRowCountNF(); ++p) {
        out += "row " + std::to_string(ds.GetRowTypeNF(p)) + " org " + std::to_string(ds.GetOrgIdxNF(p)) + ":";
        for (int c = 0; c <= columns; ++c)
            out.append(" ").append(CellDump(ds.GetColumnNF(p, c)));
        out += "\n";
    }
    // The original buffer is dumped apart from the rows, since the org index printed with a row
    // says where its original is but not what it holds.
    for (int k = 0; k < ds.GetOrgBuffCount(); ++k) {
        out += "orgbuf " + std::to_string(ds.GetOrgBuffType(k)) + ":";
        for (int c = 0; c <= columns; ++c)
            out.append(" ").append(CellDump(ds.GetOrgBuffColumn(k, c)));
        out += "\n";
    }
    // The binary form also covers the constants' ids and the original indexes.
    Ze_Buffer binary;
    // A failed save adds nothing, so a dataset that saves and one that doesn't still give
    // different strings. The length is passed explicitly because binary data can contain zero
    // bytes.
    if (ds.Save(binary, ZE_DS_WRITE_STATES) >= 0)
        out += "binary " + std::string(static_cast<const char*>(binary), static_cast<std::size_t>(binary.GetLength()));
    return out;
}

// A dataset that already holds something, so that what a load keeps of it
// on failure, or takes over, shows.
Ze_Dataset Prefilled(bool tracking) {
    Ze_Dataset ds;
    ds.SetId(Ze_WString(u"before"));
    ds.AddColumn(u"old", ZE_COL_STRING, 4, ZE_SUMM_NONE);
    ds.SetColumn(ds.AppendRow(0), 0, Ze_WString(u"kept"));
    // Tracking is set last, so the column and the row above are put in under the same conditions
    // in both variants and the flag alone differs.
    ds.SetUpdate(tracking ? 1 : 0);
    return ds;
}

// Both readers over the bytes, and over their UTF-8 text as UTF-16, with
// and without clearing and tracking.
void ExpectSameLoads(const std::string& bytes, const std::string& label) {
    // The size is given explicitly because the changed inputs contain zero bytes, at which a
    // length taken from the terminator would stop.
    const Ze_Buffer in(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<long>(bytes.size()));
    // 65001 is the UTF-8 code page. Input that isn't valid UTF-8 is converted once and the same
    // text goes to both readers, so the conversion itself cannot make them differ.
    const Ze_WString text(bytes.data(), static_cast<int>(bytes.size()), 65001);
    // Two clear modes, two tracking settings and two input forms make eight comparisons, or
    // sixteen loads, for each call. The exhaustive loops below multiply that.
    for (const int clear : {ZE_DS_LOAD_CLEAR, ZE_DS_LOAD_KEEP}) {
        for (const bool tracking : {false, true}) {
            Ze_Dataset expected = Prefilled(tracking), actual = Prefilled(tracking);
            int a = ReferenceLoad(expected, in, clear), b = actual.LoadDataXml(in, clear);
            // A fatal assertion leaves this helper but not the test that called it, so the
            // remaining inputs still run and one fault can be reported many times.
            ASSERT_EQ(Describe(expected, a), Describe(actual, b)) << "bytes of " << label;
            // Both datasets are filled afresh, because the byte loads have changed them and the
            // text loads must start from the same known contents.
            expected = Prefilled(tracking);
            actual = Prefilled(tracking);
            a = ReferenceLoad(expected, text, text.GetLength(), clear);
            b = actual.LoadDataXml(text, text.GetLength(), clear);
            ASSERT_EQ(Describe(expected, a), Describe(actual, b)) << "text of " << label;
        }
    }
}

std::vector<std::pair<std::string, std::string>> CorpusFiles() {
    std::vector<std::pair<std::string, std::string>> files;
    // The corpora of other XML targets are read as well, so many inputs are not datasets at all
    // and the readers must also agree on refusing them. A missing directory makes the iterator
    // throw, which fails the test.
    for (const char* target : {"dataset_xml", "stream_xml", "xml_load"}) {
        const std::filesystem::path dir = std::filesystem::path(ZE_FUZZ_CORPUS_DIR) / target;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            // Binary mode keeps line ends as they are on disk; translating them would shift the
            // byte positions named in the labels.
            std::ifstream file(entry.path(), std::ios::binary);
            files.emplace_back(entry.path().string(),
                               std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
        }
    }
    return files;
}

// A file of N bytes costs 1 + N + 7N calls of ExpectSameLoads: 100 bytes make 801 calls and 12,816
// loads. Corpus files therefore have to stay small.
TEST(DatasetXmlReader, CorpusFilesTheirPrefixesAndOneByteChangesReadAsTheDocumentReaderDid) {
    const auto files = CorpusFiles();
    // Without a lower bound, empty corpus directories would let the test pass with nothing
    // compared.
    ASSERT_GE(files.size(), 5u);
    for (const auto& [name, bytes] : files) {
        ExpectSameLoads(bytes, name);
        // Starts at the empty prefix and stops one byte short of the whole file, which has been
        // compared just above.
        for (std::size_t n = 0; n < bytes.size(); ++n)
            ExpectSameLoads(bytes.substr(0, n), name + " cut at " + std::to_string(n));
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            // Bytes that open, close or quote markup, a zero and a plain letter. Each overwrites
            // one byte, so the length stays the same and the damage is confined to that place.
            for (const char c : {'<', '>', '/', '"', '&', '\0', 'x'}) {
                std::string changed = bytes;
                changed[at] = c;
                // The byte is printed as a number, '<' as 60, so that a zero remains readable in
                // the label.
                ExpectSameLoads(changed, name + " with byte " + std::to_string(at) + " set to " + std::to_string(c));
            }
        }
    }
}

TEST(DatasetXmlReader, DamagedAndUnusualTextsReadAsTheDocumentReaderDid) {
    // The dataset element is left open on purpose; each body goes inside it and the end tag is
    // added afterwards. The column k is a constant, while s, n, b and m give one cell type each
    // for the bodies to fill.
    const std::string head =
        "<dataset id=\"d\"><column id=\"k\" type=\"INTEGER\">7</column>"
        "<colinfo id=\"s\" type=\"STRING\" size=\"8\"/><colinfo id=\"n\" type=\"INT\" size=\"4\"/>"
        "<colinfo id=\"b\" type=\"BLOB\" size=\"0\"/><colinfo id=\"m\" type=\"DECIMAL\"/>";
    // No expected contents are written down: a body may load, load partly or fail, as long as both
    // readers do the same. New oddities can be added without working out their result.
    const std::vector<std::string> bodies = {
        // well formed: every row state, originals, empty cells, unknown cells
        "<record><s>a</s><n>1</n></record><record type=\"insert\"><s/><n></n></record>"
        "<record type=\"update\"><s>u</s><org_record><s>o</s><zz/><n>9</n></org_record><n>2</n></record>"
        "<record type=\"update\"><n>3</n></record><record type=\"delete\"><s>x</s><org_record><s>y</s></org_record>"
        "</record><record type=\"Delete\"><n>4</n></record><record><zz>1</zz></record><record></record>"
        "<record>text only</record><record><?pi?></record>",
        // cell contents: entities, CDATA, comments, white space, nested and other first nodes
        "<record><s>a &amp; b &lt;c&gt; &#65;&#x42;</s><n> 12 </n><m>2.5e1</m></record>"
        "<record><s><![CDATA[<raw> &amp;]]></s><n><![CDATA[]]>5</n><m><!-- c -->1.5</m></record>"
        "<record><s>  </s><n><x/>6</n><m><?pi x?>7</m><b>AQID</b></record>"
        "<record><s><!DOCTYPE x [<!ELEMENT a ANY>]>t</s><n><!DOCTYPE>8</n><b>!!bad base64</b></record>"
        "<record><s>first<x/>second</s><n>abc</n><m>--1</m><b></b></record>",
        // names: case, cut names, the declaration-like start tag, duplicates
        "<RECORD TYPE=\"UPDATE\"><S>A</S><N>1</N><ORG_RECORD><N>0</N></ORG_RECORD></RECORD>"
        "<record><s-x>cut</s-x><n.y>2</n.y><xml>3</xml></record><record><xml><s>in</s></xml></record>"
        "<record><s>one</s><s>two</s><n>1</n><n/></record><colinfo id=\"S\" type=\"INT\"/><colinfo id=\"k\"/>"
        "<column id=\"s\" type=\"STRING\">dup</column><column id=\"k\" type=\"CURRENCY\">1,234.5</column>"
        "<colinfo id=\"late\" type=\"INT\"/><record><late>9</late><s>after</s></record>",
        // org_record oddities: a processing instruction named so, twice, empty, as a column
        "<record type=\"update\"><?org_record?><s>a</s><org_record><s>b</s></org_record></record>"
        "<record type=\"update\"><s>c</s><org_record/><org_record><s>d</s></org_record></record>"
        "<record type=\"update\"><org_record><n>1<s>x</s></n><s>e</s></org_record><s>f</s></record>"
        "<colinfo id=\"org_record\" type=\"STRING\"/>"
        "<record type=\"update\"><s>g</s><org_record>h<s>i</s></org_record></record>",
        // attributes: missing, bad, odd quoting
        "<column>no id</column><column id=\"e\"></column><column id=\"f\" type=\"DECIMAL\">x</column>"
        "<colinfo/><colinfo id=\"q\" type=\"nonsense\" size=\"-3\" summ=\"text\"/>"
        "<colinfo id=\"r\" type=\"INT\" summ=\"text:Total\"/><colinfo id=\"t\" summ=\"AVG\"/>"
        "<colinfo id = 'u' type = 'INT' size='4'/><record type=insert><u>1</u></record>"
        "<record type=\"\"><u>2</u></record><record type=\"x\" type=\"update\"><u>3</u></record>",
        // nesting: records and datasets in the wrong places
        "<record><s>a<record><s>b</s></record></s></record><x><record><s>c</s></record></x>"
        "<dataset id=\"inner\"><record><s>d</s></record></dataset><s>stray</s>",
    };
    std::vector<std::string> texts;
    for (const auto& body : bodies)
        texts.push_back(head + body + "</dataset>");
    // These stand without the common head because they vary what surrounds the dataset: missing or
    // several roots, declarations, encodings, unclosed ends. Those with a root also exercise the
    // differing search of the byte and text forms.
    const std::vector<std::string> whole = {
        "",
        "   ",
        "<dataset/>",
        "<dataset id=\"\"/>",
        "<dataset id=\"x\"></dataset>",
        "<Dataset ID=\"x\"><colinfo id=\"a\"/><record><a>1</a></record></Dataset>",
        "<dataset><colinfo id=\"a\"/><record><a>1</a></record>",
        "<dataset><colinfo id=\"a\"/><record><a>1</a></dataset>",
        "<dataset><colinfo id=\"a\"/><record><a>1</b></record></dataset>",
        "<dataset><colinfo id=\"a\"/><record><a>1</a></record></dataset></extra>",
        "<dataset><colinfo id=\"a\"/><record><a>1</a></record></dataset><dataset id=\"2\"/>",
        "<a/><dataset id=\"second\"><colinfo id=\"a\"/></dataset>",
        "<dataset id=\"top\"/><root><dataset id=\"in\"><colinfo id=\"a\"/><record><a>1</a></record></dataset></root>",
        "<root><x/></root><dataset id=\"top\"/>",
        "<root/><dataset id=\"top\"/>",
        "<root><dataset id=\"one\"/><dataset id=\"two\"/></root><root><dataset id=\"three\"/></root>",
        "<root><r><dataset id=\"deep\"/></r></root>",
        "<xml><dataset id=\"in xml\"/></xml><dataset id=\"after\"/>",
        "<dataset id=\"a\"><!-- <record> --><colinfo id=\"a\"/><record><a>1</a></record></dataset><!--",
        "<dataset id=\"a\"><![CDATA[<record><a>1</a></record>]]></dataset>",
        "<?xml version=\"1.0\"?><!DOCTYPE dataset><dataset id=\"a\"/>",
        "<?xml version=\"1.0\" encoding=\"euc-kr\"?><dataset id=\"\xB0\xA1\"><colinfo id=\"a\"/>"
        "<record><a>\xB3\xAA</a></record></dataset>",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><dataset id=\"\xEA\xB0\x80\"><colinfo id=\"a\"/>"
        "<record><a>\xEB\x82\x98 \xFF\xC0 bad</a></record></dataset>",
        "<?xml version=\"1.0\" encoding=\"nonsense\"?><dataset id=\"a\"/>",
        "<dataset id=\"a\"><colinfo id=\"a\"/><record><a>1\0</a></record></dataset>",
        "<dataset id=\"a\"><colinfo id=\"\xE9t\xE9\"/><record><\xE9t\xE9>1</\xE9t\xE9></record></dataset>",
        "<dataset id=\"a\"><colinfo id=\"a\"/><record><a>1</a><record></dataset>",
        "<dataset id=\"a\"><colinfo id=\"a\"/><record><a>1</a></record><record><a>2",
        "<dataset id=\"a\"><colinfo id=\"a\" <record><a>1</a></record></dataset>",
        "<dataset id=\"a\"><colinfo id=\"a\"/><record><a attr=\">\">1</a></record></dataset>",
    };
    texts.insert(texts.end(), whole.begin(), whole.end());
    for (const auto& text : texts) {
        ExpectSameLoads(text, text);
        // Every cut is tried, including those inside a tag, an entity or a multi-byte character,
        // where a streaming reader has to stop with its work half done.
        for (std::size_t n = 0; n < text.size(); ++n)
            ExpectSameLoads(text.substr(0, n), text + " cut at " + std::to_string(n));
    }
}

// Datasets written by the library itself, in every mode, with tracking and
// a group string that the load must apply again.
TEST(DatasetXmlReader, WrittenDatasetsReadAsTheDocumentReaderDid) {
    Ze_Dataset ds;
    ds.SetId(Ze_WString(u"w"));
    ds.AddColumn(u"name", ZE_COL_STRING, 8, ZE_SUMM_NONE);
    ds.AddColumn(u"n", ZE_COL_INT, 4, ZE_SUMM_NONE);
    ds.AddConstColumn(u"k", Ze_Variant(2.5));
    for (int r = 0; r < 40; ++r) {
        const int row = ds.AppendRow(0);
        // Every third name holds an ampersand and angle brackets, so the writer has to escape them
        // and the readers have to restore them.
        ds.SetColumn(row, 0, Ze_WString(r % 3 == 0 ? u"x & <y>" : u"plain"));
        ds.SetColumn(row, 1, r);
    }
    // Tracking goes on after the forty rows are in, so the edits that follow are the ones made
    // under it: row 3 goes from 3 to 300, row 5 is deleted and one row is appended with n left
    // unset.
    ds.SetUpdate(1);
    ds.SetColumn(3, 1, 300);
    ds.DeleteRow(5);
    ds.SetColumn(ds.AppendRow(1), 0, Ze_WString(u"new"));
    for (const int mode : {ZE_DS_WRITE_PLAIN, ZE_DS_WRITE_STATES, ZE_DS_WRITE_CHANGES}) {
        for (const int pretty : {ZE_XML_COMPACT, ZE_XML_PRETTY}) {
            Ze_Buffer out;
            // Requiring a positive length keeps a failed or empty write from passing as two
            // readers agreeing on nothing.
            ASSERT_GT(ds.SaveDataXml(out, pretty, ZE_XML_WITH_DECLARATION, mode, 65001), 0);
            const std::string bytes(static_cast<const char*>(out), static_cast<std::size_t>(out.GetLength()));
            ExpectSameLoads(bytes, "mode " + std::to_string(mode));

            // The group string is set while the datasets have no columns, so "name" can be
            // resolved only once the load has brought the column in.
            Ze_Dataset grouped, reference;
            grouped.SetGroupStr(Ze_WString(u"name"));
            reference.SetGroupStr(Ze_WString(u"name"));
            const int a = ReferenceLoad(reference, out, ZE_DS_LOAD_CLEAR);
            const int b = grouped.LoadDataXml(out, ZE_DS_LOAD_CLEAR);
            EXPECT_EQ(Describe(reference, a), Describe(grouped, b));
            // The returned count is that of the shown rows, group rows included, so a reader that
            // counted before applying the grouping would fail here.
            EXPECT_EQ(b, reference.GetRowCount());
        }
    }
}

}  // namespace
