// The form runner's command line and sidecar lines: the form and the
// application definition as path or file:// URL, component items, and the
// mistakes it refuses.
#include <gtest/gtest.h>

#include "options.h"

namespace {

using ze_formrun::Options;

// Runs the parser on word lists and checks the stored fields, the refusals and the sidecar line
// rules. Parse builds the argv that ParseOptions expects: a program name in slot 0, which the
// parser skips, then pointers into its own copy of the words, which lives until the call returns.
// The line rules are tested on ParseComponentLines directly, so they need no file.
bool Parse(std::vector<std::string> words, Options& options, std::string& error) {
    std::vector<char*> argv{const_cast<char*>("ze_formrun")};
    for (std::string& word : words)
        argv.push_back(word.data());
    return ze_formrun::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(FormRunOptions, ReadsTheFormTheLibraryFolderComponentsAndDefinition) {
    Options options;
    std::string error;
    // The folder is meant not to exist, so no sidecar adds to the single component expected below.
    ASSERT_TRUE(Parse({"file:///no/such/dir/a.xml", "--library-dir", "/lib", "--component", "Fx=FxComponent", "--app",
                       "file:///no/such/dir/app.xml"},
                      options, error))
        << error;
    EXPECT_EQ(options.formPath, "/no/such/dir/a.xml");
    EXPECT_EQ(options.appPath, "/no/such/dir/app.xml");
    EXPECT_EQ(options.libraryDir, "/lib");
    ASSERT_EQ(options.components.size(), 1u);
    EXPECT_EQ(options.components[0], (std::pair<std::string, std::string>{"Fx", "FxComponent"}));
}

TEST(FormRunOptions, RefusesBadCommandLines) {
    // In order: no form, two forms, an item without '=', an empty tag, an unknown option, and two
    // options without their value. Each is refused before a sidecar is looked for.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"a.xml", "b.xml"},
        {"a.xml", "--component", "Fx"},
        {"a.xml", "--component", "=m"},
        {"a.xml", "--unknown"},
        {"a.xml", "--library-dir"},
        {"a.xml", "--app"},
    };
    for (const auto& words : cases) {
        Options options;
        std::string error;
        EXPECT_FALSE(Parse(words, options, error)) << ::testing::PrintToString(words);
        EXPECT_FALSE(error.empty());
    }
}

TEST(FormRunOptions, SidecarLinesSkipCommentsAndRefuseOtherText) {
    std::vector<std::pair<std::string, std::string>> components;
    std::string error;
    ASSERT_TRUE(
        ze_formrun::ParseComponentLines("# tags\r\nFx=FxComponent\r\n\nButton=FxComponent\n", components, error));
    // Of the four lines, the comment and the empty one are skipped, which leaves Fx and Button.
    EXPECT_EQ(components.size(), 2u);
    EXPECT_FALSE(ze_formrun::ParseComponentLines("Fx\n", components, error));
}

}  // namespace
