// The platform manager's component libraries, loaded from a component
// directory that holds copies of the test component plug-in under the
// default module names and two listed ones: load order, served names,
// skipped and failing libraries, and freeing the libraries of a container.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ze_component.h"
#include "ze_context_codes.h"
#include "ze_platformglobal.h"
#include "ze_xmldom.h"

namespace {

std::string Narrow(const Ze_WString& text) {
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i)
        out += text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
    return out;
}

// "code:argument" of each message of a result.
std::vector<std::string> Messages(const Ze_Result& result, int code) {
    std::vector<std::string> out;
    for (int i = 0; i < result.Count(); ++i) {
        if (result[i].code == code)
            out.push_back(result[i].args.Count() > 0 ? Narrow(result[i].args[0]) : std::string());
    }
    return out;
}

class ComponentLibraries : public ::testing::Test {
protected:
    ComponentLibraries() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zecomp-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        directory_ = made != nullptr ? made : "";
        const std::filesystem::path plugin = std::filesystem::path(ZE_COMPONENT_FIXTURE_DIR) / "FxComponentU.so";
        // The file names differ in case from the module names, as the
        // definition's names do from the plug-in files.
        for (const char* file : {"ZeComCtlU.so", "ZeTabDivU.so", "GridU.so", "ListU.so"})
            std::filesystem::copy_file(plugin, directory_ / file);
        path_ = Ze_WString(directory_.c_str(), -1);
    }
    ~ComponentLibraries() override {
        manager_->FreeAllComponentDll(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

    // The Container element of a definition text.
    const Ze_DOMElement* Container(const char16_t* xml) {
        dom_ = std::make_unique<Ze_XmlDOM>();
        dom_->Load(xml, static_cast<int>(std::char_traits<char16_t>::length(xml)));
        return dom_->FindTagRecurs(u"Container", 0);
    }

    // Served names of every library in load order: "[]" for none.
    std::string Loaded() const {
        std::string out;
        for (int i = 0; i < manager_->GetLibCount(); ++i) {
            const Ze_WStrList& names = manager_->GetLibItem(i)->GetNames();
            out += "[";
            for (int n = 0; n < names.Count(); ++n) {
                if (n > 0)
                    out += ",";
                out += Narrow(names[n]);
            }
            out += "]";
        }
        return out;
    }

    Ze_PlatformGlobalMng* manager_ = GetPlatformGlobalMng();
    std::filesystem::path directory_;
    Ze_WString path_;
    std::unique_ptr<Ze_XmlDOM> dom_;
};

constexpr const char16_t* kContainer =
    u"<Container URL='http://host/lib'>"
    u"<Component Id='grid' Name='Grid' Module='Grid'/>"
    u"<Component Id='opt' Name='Optional'/>"
    u"<Other Name='List'/>"
    u"<component Id='list' Name='List'/>"
    u"</Container>";

TEST_F(ComponentLibraries, DefaultsFirstThenTheListedOnesInDocumentOrder) {
    // Without Version the libraries are asked for the version the plug-ins
    // report; the optional library without a file is skipped silently.
    const Ze_Result result = manager_->LoadAllComponentDll(path_, Container(kContainer));
    EXPECT_EQ(result.GetLastCode(), 0);
    EXPECT_EQ(result.Count(), 0);
    EXPECT_EQ(Loaded(), "[][][Grid][List]");

    // Served names compare with regard to case.
    EXPECT_EQ(manager_->FindLibItem(u"Grid"), 2);
    EXPECT_EQ(manager_->FindLibItem(u"grid"), -1);
    EXPECT_EQ(manager_->FindLibItem(u"ZeComctl"), -1);

    // A name served already is refused without a message.
    const Ze_Result again = manager_->LoadComponentDll(path_, u"1000", u"", u"Grid", u"Grid");
    EXPECT_EQ(again.GetLastCode(), ze_ErrLibraryLoaded);
    EXPECT_EQ(again.Count(), 0);
    EXPECT_EQ(manager_->GetLibCount(), 4);
}

TEST_F(ComponentLibraries, LibrariesThatCannotLoadReportTheirFile) {
    const struct {
        const char* name;
        const char16_t* version;
        const char16_t* url;
        const char16_t* module;
        const char16_t* componentName;
        std::string argument;
    } cases[] = {
        {"no base name", u"1000", u"http://h", u"", u"", "[NULL].dll"},
        {"a named module without a file", u"1000", u"http://h/", u"Missing", u"M", "http://h/MissingU.dll"},
        {"a file of another version", u"999", u"http://h", u"Grid", u"", "http://h/GridU.dll"},
        {"a name-only library of another version", u"7", u"", u"", u"Grid", "GridU.dll"},
        {"a module name leading out of the directory", u"1000", u"http://h", u"../Grid", u"", "http://h/../GridU.dll"},
        {"a module name with a separator", u"1000", u"", u"sub/Grid", u"", "sub/GridU.dll"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Ze_Result result = manager_->LoadComponentDll(path_, c.version, c.url, c.module, c.componentName);
        EXPECT_EQ(result.GetLastCode(), ze_ErrLoadComponentDll);
        EXPECT_EQ(Messages(result, ze_ErrLoadComponentDll), std::vector<std::string>{c.argument});
        EXPECT_EQ(manager_->GetLibCount(), 0);
    }

    // A Container whose Version no plug-in reports: the default libraries
    // fail and the listed ones are not tried.
    const Ze_Result result = manager_->LoadAllComponentDll(
        path_, Container(u"<Container Version='5' URL='u'><Component Name='Grid'/></Container>"));
    EXPECT_EQ(result.GetLastCode(), ze_ErrLoadComponentDll);
    EXPECT_EQ(Messages(result, ze_ErrLoadComponentDll),
              (std::vector<std::string>{"u/ZeComctlU.dll", "u/ZeTabDivU.dll"}));
    EXPECT_EQ(manager_->GetLibCount(), 0);
    EXPECT_EQ(manager_->LoadAllComponentDll(path_, nullptr).GetLastCode(), -1);
}

TEST_F(ComponentLibraries, TheFirstLibraryThatMakesAnObjectServesItsName) {
    ASSERT_EQ(manager_->LoadAllComponentDll(path_, Container(kContainer)).GetLastCode(), 0);
    std::unique_ptr<Ze_Component> made(
        static_cast<Ze_Component*>(manager_->CreateFrameObject(u"PLATFORMCOMPONENT", u"Chart")));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Loaded(), "[Chart][][Grid][List]");
    EXPECT_EQ(manager_->FindLibItem(u"Chart"), 0);
    EXPECT_EQ(manager_->CreateFrameObject(u"NOSUCHTYPE", u"X"), nullptr);
    made.reset();

    // Freeing by container frees only the libraries serving its names.
    manager_->FreeAllComponentDll(
        Container(u"<Container><Component Name='List'/><Component Name='Nope'/></Container>"));
    EXPECT_EQ(Loaded(), "[Chart][][Grid]");
    manager_->FreeAllComponentDll(nullptr);
    EXPECT_EQ(manager_->GetLibCount(), 0);
}

}  // namespace
