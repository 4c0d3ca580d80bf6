// Accessors of the application object that plug-ins call: the shared
// variables' index by name, the application's own code page, and the image
// list of an application group for the device's agent text.
#include <gtest/gtest.h>

#include "context_test_support.h"
#include "ze_cachemng.h"
#include "ze_codepage.h"
#include "ze_imageitemlist.h"
#include "ze_platformglobal.h"

namespace {

// The application is looked up by a start URL of its own, while the shared variable list belongs
// to the process-wide manager and outlives a test. TearDown therefore resets that list as well as
// destroying the application; otherwise alpha and beta would still be there for the next test.
class ApplicationAccessorsTest : public ::testing::Test {
protected:
    void SetUp() override { application = GetPlatformGlobalMng()->GetPlatformGlobal(u"application-accessors-test"); }
    void TearDown() override {
        (void)shared->SetStr(u"");
        (void)GetPlatformGlobalMng()->DestroyPlatformGlobal(application);
    }
    // Wraps the given AppGroup elements in a minimal ConnectGroup and hands the text to SetStream
    // as bytes, so a test spells out just its groups. The caller has to check the result, because
    // a failed parse shows up nowhere else.
    Ze_Result Read(const std::string& groups) {
        const std::string definition =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><ConnectGroup Title=\"T\" Initurl=\"main::f.xml\"><AppGroups>" +
            groups + "</AppGroups></ConnectGroup>";
        Ze_Buffer bytes;
        bytes.Append(reinterpret_cast<const unsigned char*>(definition.data()), static_cast<long>(definition.size()));
        return application->SetStream(u"file:///x/app.xml", bytes, static_cast<int>(bytes.GetLength()));
    }

    Ze_PlatformGlobal* application = nullptr;
    Ze_VariableList* shared = GetPlatformGlobalMng()->GetShareVarList();
};

TEST_F(ApplicationAccessorsTest, SharedVariablesAreFoundByName) {
    (void)shared->AddStr(Ze_WString(u"alpha"), Ze_WString(u"1"));
    (void)shared->AddStr(Ze_WString(u"beta"), Ze_WString(u"2"));
    const int beta = application->FindShareVarList(u"BETA");
    // A miss is -1, so this must stop the test before the value is used as an index into the
    // shared list.
    ASSERT_GE(beta, 0);
    EXPECT_EQ(Utf8(shared->Id(beta)), "beta");
    EXPECT_EQ(application->FindShareVarList(u"gamma"), -1);
}

TEST_F(ApplicationAccessorsTest, TheCodePageIsTheApplicationsOwn) {
    // Taken before SetCodePage, so that the last check can show 949 stayed with the application.
    const unsigned int process = ZeGetLocaleCP();
    application->SetCodePage(949);
    EXPECT_EQ(application->GetCodePage(), 949u);
    EXPECT_EQ(ZeGetLocaleCP(), process);
}

TEST_F(ApplicationAccessorsTest, GroupImageListsForTheAgentText) {
    ASSERT_EQ(Read("<AppGroup Prefix=\"main\" URL=\"file:///x/\"><Resource URL=\"file:///x/g.pkg\"/></AppGroup>"
                   "<AppGroup Prefix=\"plain\" URL=\"file:///y/\"/><AppGroup URL=\"file:///z/\">"
                   "<Resource URL=\"file:///z/n.pkg\"/></AppGroup>")
                  .GetLastCode(),
              0);
    Ze_ImageItemList* main = application->GetAppImgList(u"Main");
    ASSERT_NE(main, nullptr);
    // The same pointer, not an equal copy: the accessor finds the group without regard to case and
    // asks it for the list of the cache manager's agent text.
    EXPECT_EQ(main,
              application->GetAppGroup(u"main")->GetImageList(GetPlatformGlobalMng()->GetCacheMng()->GetAgentInfo()));
    // Null has two causes here: "plain" exists but has no Resource, and "other" names no group.
    EXPECT_EQ(application->GetAppImgList(u"plain"), nullptr);
    EXPECT_EQ(application->GetAppImgList(u"other"), nullptr);
    // A group without a prefix is the one of the empty prefix.
    EXPECT_NE(application->GetAppImgList(u""), nullptr);
    EXPECT_NE(application->GetAppImgList(u""), main);
}

}  // namespace
