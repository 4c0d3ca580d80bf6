// The runner's image packages: the first form waits for the packages its
// application definition names, and a package that cannot be fetched is
// reported before the form opens without it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "osl/display/display.h"
#include "run_session.h"

namespace {

// Runs a whole session on a headless display with a definition whose one package is missing, then
// checks the order of the printed lines. The session prints to a temporary file, which ReadAll
// rewinds and collects once the session is gone. The form's script traces "shown" when it has
// loaded, so that word's place after the error line proves that the form waited.
std::string ReadAll(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char buffer[256];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, file))
        text.append(buffer, read);
    return text;
}

TEST(RunImages, AMissingPackageIsReportedAndTheFormStillOpens) {
    ::setenv("ZE_DISPLAY", "headless", 1);
    ::setenv("ZE_EXIT", "idle", 1);
    osl::display::Install();
    std::string pattern = (std::filesystem::temp_directory_path() / "zeimages-XXXXXX").string();
    const std::filesystem::path root = ::mkdtemp(pattern.data());
    ::setenv("ZE_DEVICE_ROOT", root.c_str(), 1);
    const std::filesystem::path definition = root / "definition.xml";
    // The adapter's Root is the temporary folder, where missing.pkg is never written, so the fetch
    // has to fail.
    std::ofstream(definition) << "<?xml version=\"1.0\" encoding=\"utf-8\"?><ConnectGroup Prefix=\"main\">"
                                 "<AppGroups><AppGroup Prefix=\"main\" URL=\"loop://\"/></AppGroups>"
                                 "<Protocols><Protocol Id=\"loop\" Name=\"ZeLoopAdp\" Root=\""
                              << root.string()
                              << "\" UseCache=\"0\"/></Protocols>"
                                 "<Resource URL=\"loop://missing.pkg\"/></ConnectGroup>";
    const std::filesystem::path form = root / "form.xml";
    std::ofstream(form) << "<Window><Script><![CDATA[function Shown(o) { trace(\"shown\"); }]]></Script>"
                           "<Form Id=\"main\" OnLoadCompleted=\"Shown\"></Form></Window>";

    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    {
        // The inner scope destroys the session before the file is read, so lines printed while it
        // closes are included.
        ze_formrun::Options options;
        options.libraryDir = ZE_ADAPTER_FIXTURE_DIR;
        ze_formrun::RunSession session(options, out);
        std::string error;
        // The definition has to be loaded before Open, which starts the package walk only when
        // there is one.
        ASSERT_TRUE(session.LoadApplication(definition.string(), error)) << error;
        ASSERT_TRUE(session.Open(form.string()));
        session.Run();
    }
    const std::string printed = ReadAll(out);
    std::fclose(out);
    const auto reported = printed.find("error ze_formrun:");
    const auto shown = printed.find("shown");
    EXPECT_NE(reported, std::string::npos) << printed;
    ASSERT_NE(shown, std::string::npos) << printed;
    // Both offsets are into the same text, so the smaller was printed first. A missing error line
    // gives npos, the largest value, and fails here as well.
    EXPECT_LT(reported, shown) << "the failure comes before the form opens:\n" << printed;

    ::unsetenv("ZE_DEVICE_ROOT");
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

}  // namespace
