// The file dialog component answered headless: this program sets
// ZE_FILEDIALOG_ANSWERS and ZE_MSGBOX before the layer first reads its
// settings, so each Open takes the next answer and is logged.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "context_test_support.h"
#include "file_dialog/file_dialog.h"
#include "osl/display/display.h"

namespace {

// TempDir ends with a separator, so the file name can follow directly.
std::string LogPath() {
    return ::testing::TempDir() + "comctl_file_dialog_log.txt";
}

// Set on first use, once the run's own temporary folder is there (see
// the test main), and before the layer first reads its settings.
bool Settings() {
    // The static's initializer runs the lambda once. Later calls return the stored true and leave
    // the log and the environment as they are.
    static const bool done = [] {
        // ReadLog is compared as a whole, so lines left by an earlier run would make the
        // comparison fail.
        std::remove(LogPath().c_str());
        ::setenv("ZE_MSGBOX", LogPath().c_str(), 1);
        ::setenv("ZE_DEVICE_ROOT", ::testing::TempDir().c_str(), 1);
        ::setenv("ZE_FILEDIALOG_ANSWERS", "\\My Documents\\a.txt|cancel|\\b.txt|\\Docs\\a.txt\\a.txt", 1);
        // Comes after the setenv calls, so that whatever the layer reads from the environment here
        // already has the test's values.
        osl::display::Install();
        return true;
    }();
    return done;
}

// Reads in binary so the text compares byte for byte. A log that does not exist gives an empty
// string.
std::string ReadLog() {
    std::ifstream in(LogPath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The tests reach the dialog through Action alone; its second argument is 0 to call a method, 1 to
// read a property and 2 to write one.
class FileDialogTest : public FormTest {
protected:
    void SetUp() override {
        // Must precede the base SetUp, which may already use the display layer.
        ASSERT_TRUE(Settings());
        FormTest::SetUp();
        dialog = std::make_unique<Ze_FileDialog>();
        (void)dialog->InitObject(&context);
        Ze_NamedStrList none;
        ASSERT_EQ(dialog->SuperCreateComponent(u"fd", &none, nullptr, 10, 0).GetLastCode(), 0);
    }
    void TearDown() override {
        (void)dialog->DestroyComponent();
        dialog.reset();
        FormTest::TearDown();
    }
    // Answers 1 when a file was chosen and 0 when the dialog was cancelled or not shown.
    int Open() {
        Ze_Variant ret;
        EXPECT_EQ(dialog->Action(u"Open", 0, nullptr, &ret).GetLastCode(), 0);
        return ret.ToInteger();
    }
    std::u16string Get(const char16_t* name) {
        Ze_Variant out;
        EXPECT_EQ(dialog->Action(name, 1, nullptr, &out).GetLastCode(), 0);
        const Ze_WString text = out.ToString();
        // Copies the characters before the local Ze_WString that holds them goes away.
        return std::u16string(std::u16string_view(text, static_cast<std::size_t>(text.GetLength())));
    }
    void Set(const char16_t* name, const char16_t* value) {
        Ze_VariantList list;
        list.Add(Ze_Variant(value));
        EXPECT_EQ(dialog->Action(name, 2, &list, nullptr).GetLastCode(), 0);
    }

    std::unique_ptr<Ze_FileDialog> dialog;
};

// One program run takes the answers in order, so the cases run as one story.
TEST_F(FileDialogTest, AnswersSetTheFileOrKeepItAndAreLogged) {
    EXPECT_EQ(Get(u"Filter"), u"All(*.*)|*.*|Text File(*.txt)|*.txt|");
    EXPECT_EQ(Get(u"Type"), u"OPEN");

    // Takes the first answer, \My Documents\a.txt, which is split at its last separator into
    // folder and name.
    EXPECT_EQ(Open(), 1);
    EXPECT_EQ(Get(u"FileName"), u"a.txt");
    EXPECT_EQ(Get(u"FilePath"), u"\\My Documents");

    // The second answer is "cancel": the file from the first Open stays in place.
    EXPECT_EQ(Open(), 0) << "cancelled";
    EXPECT_EQ(Get(u"FileName"), u"a.txt");
    EXPECT_EQ(Get(u"FilePath"), u"\\My Documents");

    // Leaves the third answer, \b.txt, for the save dialog that follows. If Dir consumed it, the
    // checks below would be one answer off.
    Set(u"Type", u"Dir");
    EXPECT_EQ(Open(), 0) << "Dir shows nothing and takes no answer";

    Set(u"Type", u"xyz");
    // The proposed name has to turn up in the braces of the log line for this dialog.
    Set(u"FileName", u"proposed.txt");
    EXPECT_EQ(Open(), 1) << "any other type is a save dialog";
    EXPECT_EQ(Get(u"FileName"), u"b.txt");
    // The last separator of \b.txt is its first character, so nothing is left in front of it for
    // the folder.
    EXPECT_EQ(Get(u"FilePath"), u"") << "a file in the root folder";

    // Lower case is accepted too: the log shows this dialog as [Open].
    Set(u"Type", u"open");
    EXPECT_EQ(Open(), 1);
    EXPECT_EQ(Get(u"FilePath"), u"\\Docs\\a.txt") << "cut at the last separator, not the first match";

    EXPECT_EQ(Open(), 0) << "after the list every dialog is cancelled";

    // Six calls to Open leave five lines, because the Dir call is not logged. The braces hold the
    // file name at the time of opening: empty at first, then a.txt from the first answer, still
    // there after the cancel.
    EXPECT_EQ(ReadLog(),
              "[Open] All(*.*)|*.*|Text File(*.txt)|*.txt| {} -> \\My Documents\\a.txt\n"
              "[Open] All(*.*)|*.*|Text File(*.txt)|*.txt| {a.txt} -> cancel\n"
              "[Save As] All(*.*)|*.*|Text File(*.txt)|*.txt| {proposed.txt} -> \\b.txt\n"
              "[Open] All(*.*)|*.*|Text File(*.txt)|*.txt| {b.txt} -> \\Docs\\a.txt\\a.txt\n"
              "[Open] All(*.*)|*.*|Text File(*.txt)|*.txt| {a.txt} -> cancel\n");
}

}  // namespace
