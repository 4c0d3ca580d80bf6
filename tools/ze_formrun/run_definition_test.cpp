// The runner's application definition: a definition file makes the "loop"
// adapter from the library folder and points the request engine at it;
// files that cannot be read or definitions the platform refuses stop the
// run with a message naming the file and the codes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "run_definition.h"
#include "ze_cachemng.h"
#include "ze_platformglobal.h"

namespace {

// Loads definition files through LoadDefinition and checks the state it leaves or the message it
// gives. Each test has its own application and a new temporary folder, which also serves as the
// device root through ZE_DEVICE_ROOT. The request engine is global and outlives the fixture, so
// the destructor takes the adapters away from it before the application member is destroyed.
class RunDefinitionTest : public ::testing::Test {
protected:
    RunDefinitionTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zedef-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the string's writable
        // buffer.
        const char* made = ::mkdtemp(pattern.data());
        folder = made != nullptr ? made : "";
        ::setenv("ZE_DEVICE_ROOT", folder.c_str(), 1);
    }
    ~RunDefinitionTest() override {
        ze_formrun::UnloadDefinition();
        ::unsetenv("ZE_DEVICE_ROOT");
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string Write(const std::string& text) {
        const std::string path = (folder / "definition.xml").string();
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the caller reads the path.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path folder;
    Ze_PlatformGlobal application;
};

TEST_F(RunDefinitionTest, ProtocolsMakeTheAdaptersTheRequestEngineUses) {
    const std::string path = Write(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><ConnectGroup Prefix=\"main\"><AppGroups>"
        "<AppGroup Prefix=\"main\" URL=\"loop://\"/><DataGroup Prefix=\"data\" URL=\"loop://\"/></AppGroups>"
        "<Protocols><Protocol Id=\"loop\" Name=\"ZeLoopAdp\" Root=\".\"/></Protocols></ConnectGroup>");
    std::string error;
    ASSERT_TRUE(ze_formrun::LoadDefinition(application, path, ZE_ADAPTER_FIXTURE_DIR, error)) << error;
    EXPECT_GE(application.GetAdapterManager().FindComponent(u"loop"), 0);
    // Compared by address: the engine has to use this application's manager itself, not another
    // one with equal content.
    EXPECT_EQ(GetPlatformGlobalMng()->GetCacheMng()->GetAdapterManager(), &application.GetAdapterManager());
    EXPECT_NE(application.GetDataGroup(u"data"), nullptr);
    // Unloading here lets the cleared pointer be checked; the destructor then unloads a second
    // time.
    ze_formrun::UnloadDefinition();
    EXPECT_EQ(GetPlatformGlobalMng()->GetCacheMng()->GetAdapterManager(), nullptr);
}

TEST_F(RunDefinitionTest, UnreadableOrRefusedDefinitionsStopTheRun) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        const char* message;
    };
    // The first case fails when the file is opened; the other two are read and then refused by
    // SetStream, so their messages carry result codes.
    const Case cases[] = {
        {"no file", nullptr, "cannot read"},
        {"not xml", "<ConnectGroup><AppGroups>", "refused: 0x83b03001"},
        {"no application group",
         "<?xml version=\"1.0\"?><ConnectGroup><AppGroups><DataGroup Prefix=\"d\"/></AppGroups></ConnectGroup>",
         "0x83b03046"},
    };
    // The cases share one application, and each text overwrites the same definition.xml.
    for (const Case& c : cases) {
        const std::string path = c.text != nullptr ? Write(c.text) : (folder / "absent.xml").string();
        std::string error;
        EXPECT_FALSE(ze_formrun::LoadDefinition(application, path, ZE_ADAPTER_FIXTURE_DIR, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(path), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
