// Documents from the device's files: a form and its script become one
// window document, byte for byte; names without extension are tried as a
// form, then as XML; other files are served as they are.
#include <cstdlib>

#include "adapter_test_support.h"
#include "file_fetch.h"
#include "http_adp_codes.h"

namespace {

const std::string kForm = "<form id=\"main\"><button id=\"b\"/></form>";

// The expected text in full, so the tests compare every byte. Without script sections the script
// element is left out altogether, not written empty.
std::string WindowDocument(const std::string& form, const std::string& scriptSections) {
    std::string document = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<window>\n" + form;
    if (scriptSections.empty())
        return document + "\n</window>\n";
    return document + "\n<script>\n" + scriptSections + "\n</script>\n</window>\n";
}

class FileFetchTest : public AdapterFixture {
protected:
    void SetUp() override {
        // Device paths lie below the device root.
        ASSERT_EQ(setenv("ZE_DEVICE_ROOT", files.Path().c_str(), 1), 0);
        MakeAdapter(u"file");
        // Fetch leaves arg.codePage at 0, so this setting gives the utf-8 that WindowDocument
        // expects in the declaration.
        Set(u"CodePage", u"utf-8");
        // A script is found here by the form's base name: app/main.sxml is joined with
        // scripts/main.js.
        Set(u"ScriptPath", u"\\scripts");
    }
    // Overwrites out even when the fetch fails, so a caller can reuse one string and still check
    // that a failed fetch left no bytes.
    Ze_Result Fetch(const std::string& name, std::string& out) {
        ComAdaptorArg arg;
        arg.scheme = u"file";
        arg.url = Wide("/" + name);
        arg.codePage = 0;  // the adapter's code page names the charset
        const Ze_Result result = MakeObject()->CommunicationStream(arg);
        out = Bytes(arg.contents);
        return result;
    }

    // Belongs to the fixture because its constructor takes the directory's name from the running
    // test, so it has to be built while one runs.
    ScratchDir files;
};

TEST_F(FileFetchTest, FormAndScriptMakeTheWindowDocument) {
    files.Write("app/main.sxml", kForm);
    files.Write("scripts/main.js", "function f() { return 1; }");
    std::string out;
    ASSERT_EQ(Fetch("app/main.sxml", out).GetLastCode(), 0);
    EXPECT_EQ(out, WindowDocument(kForm, "<![CDATA[\nfunction f() { return 1; }\n]]>"));

    // Without its script the document holds the form alone.
    files.Write("app/other.sxml", kForm);
    // scripts/main.js is still there, so this also shows that another form's script is not picked
    // up.
    ASSERT_EQ(Fetch("app/other.sxml", out).GetLastCode(), 0);
    EXPECT_EQ(out, WindowDocument(kForm, ""));
}

TEST_F(FileFetchTest, ACdataEndInTheScriptSplitsTheSection) {
    files.Write("app/main.sxml", kForm);
    files.Write("scripts/main.js", "var s = \"a]]>b\";");
    std::string out;
    ASSERT_EQ(Fetch("app/main.sxml", out).GetLastCode(), 0);
    // The cut falls between "]]" and ">": the first section ends after a]], the next starts with
    // >b, and a parser joining them reads a]]>b again.
    EXPECT_EQ(out, WindowDocument(kForm, "<![CDATA[\nvar s = \"a]]]]><![CDATA[>b\";\n]]>"));
}

TEST_F(FileFetchTest, NamesWithoutExtensionTryFormThenXml) {
    files.Write("a/start.sxml", kForm);
    files.Write("a/start.xml", "<plain/>");
    files.Write("b/start.xml", "<plain/>");
    files.Write("scripts/start.js", "go();");
    std::string out;
    // Both a/start.sxml and a/start.xml exist, and the form wins. Its script is found although the
    // request named no extension.
    ASSERT_EQ(Fetch("a/start", out).GetLastCode(), 0);
    EXPECT_EQ(out, WindowDocument(kForm, "<![CDATA[\ngo();\n]]>"));
    ASSERT_EQ(Fetch("b/start", out).GetLastCode(), 0);
    EXPECT_EQ(out, "<plain/>");

    const Ze_Result missing = Fetch("c/start", out);
    EXPECT_EQ(missing.GetLastCode(), ze_ErrFileNotFound);
    // The error names the last name tried, not the one asked for.
    EXPECT_EQ(LastArgument(missing), "file:///c/start.xml");
    EXPECT_TRUE(out.empty());
}

TEST_F(FileFetchTest, OtherFilesComeAsTheyAre) {
    // The length is given because the first byte is zero, where a C string would end.
    const std::string binary("\x00\x01\xff<?xml", 7);
    files.Write("main.xml", binary);
    std::string out;
    ASSERT_EQ(Fetch("main.xml", out).GetLastCode(), 0);
    EXPECT_EQ(out, binary);

    // A '.' in a directory name counts as an extension: nothing is added.
    files.Write("v1.2/start.sxml", kForm);
    const Ze_Result missing = Fetch("v1.2/start", out);
    EXPECT_EQ(missing.GetLastCode(), ze_ErrFileNotFound);
    EXPECT_EQ(LastArgument(missing), "file:///v1.2/start");
}

TEST(WindowDocument, EveryCdataEndIsSplit) {
    struct Case {
        std::string script;
        std::string sections;
    };
    // Two ends in a row need two cuts and make three sections. A bare "]]" stays whole, since the
    // line break after it keeps it apart from the closing "]]>".
    const Case cases[] = {
        {"]]>", "<![CDATA[\n]]]]><![CDATA[>\n]]>"},
        {"x]]>]]>y", "<![CDATA[\nx]]]]><![CDATA[>]]]]><![CDATA[>y\n]]>"},
        {"]]", "<![CDATA[\n]]\n]]>"},
    };
    for (const Case& c : cases) {
        Ze_Buffer form(reinterpret_cast<const unsigned char*>("F"), 1);
        Ze_Buffer script(reinterpret_cast<const unsigned char*>(c.script.data()), static_cast<long>(c.script.size()));
        Ze_Buffer out;
        BuildWindowDocument(form, script, "utf-8", out);
        EXPECT_EQ(Bytes(out), WindowDocument("F", c.sections)) << c.script;
    }
}

}  // namespace
