// Asking for a form and taking its reply: a URL with a group prefix makes
// that group the application's current one, and a built form takes the
// reply's variables where they already exist.
#include "container_test_support.h"
#include "ze_appgroup.h"
#include "ze_cachemng.h"
#include "ze_codepage.h"
#include "ze_commparam.h"

namespace {

class FormRequestTest : public ContainerTest {
protected:
    void SetUp() override {
        ContainerTest::SetUp();
        savedCodePage = ZeGetLocaleCP();
        const std::string definition =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><ConnectGroup Prefix=\"main\"><AppGroups>"
            "<AppGroup Prefix=\"main\" URL=\"loop://main/\"/><AppGroup Prefix=\"other\" URL=\"loop://other/\"/>"
            "</AppGroups></ConnectGroup>";
        const Ze_Buffer bytes(reinterpret_cast<const unsigned char*>(definition.data()),
                              static_cast<long>(definition.size()));
        ASSERT_EQ(application.SetStream(u"file://app.xml", bytes, static_cast<int>(bytes.GetLength())).GetLastCode(),
                  0);
    }
    void TearDown() override {
        // The manager must not keep the groups of an application that goes.
        cache.SetAppGroup(nullptr);
        cache.SetDataGroupList(nullptr);
        (void)ZeSetLocaleCP(savedCodePage);
    }

    // A form reply as the request engine hands it over.
    static void Reply(Ze_CommParam& request, const std::string& body,
                      std::initializer_list<std::pair<const char16_t*, const char16_t*>> variables) {
        request.scheme = u"file";
        request.url = u"test/form.xml";
        request.reply.Set(reinterpret_cast<const unsigned char*>(body.data()), static_cast<long>(body.size()));
        for (const auto& [id, value] : variables)
            request.outVariables.AddStr(Ze_WString(id), Ze_WString(value));
    }

    Ze_CacheMng& cache = *GetPlatformGlobalMng()->GetCacheMng();
    unsigned int savedCodePage = 0;
};

TEST_F(FormRequestTest, AGroupPrefixMakesThatGroupCurrent) {
    ASSERT_EQ(Utf8(application.GetPrefix()), "main");
    (void)container.Go(nullptr, u"other::form.xml", 0);
    EXPECT_EQ(Utf8(application.GetPrefix()), "other");
    EXPECT_EQ(cache.GetCurrentAppGroup(), application.GetAppGroup(u"other"));
    // A prefix that names no group changes nothing.
    (void)container.Go(nullptr, u"nope::form.xml", 0);
    EXPECT_EQ(Utf8(application.GetPrefix()), "other");
    EXPECT_EQ(cache.GetCurrentAppGroup(), application.GetAppGroup(u"other"));
}

TEST_F(FormRequestTest, ABuiltFormTakesTheReplysVariablesWhereTheyExist) {
    application.GetVariableList()->AddStr(Ze_WString(u"appVar"), Ze_WString(u"old"));
    Ze_CommParam request;
    Reply(request, Form("", "Id=\"f\""), {{u"log", u"from reply"}, {u"appVar", u"new"}, {u"unknown", u"x"}});
    container.SetStream(&request);
    EXPECT_EQ(request.result.GetLastCode(), 0);
    EXPECT_EQ(container.Global(u"log"), "from reply");
    EXPECT_EQ(Utf8(application.GetVariableList()->Var(u"appVar").ToString()), "new");
    Ze_Variant unknown;
    EXPECT_NE(container.GetScript()->GetVarValue(u"unknown", unknown).GetLastCode(), 0);
    EXPECT_LT(application.GetVariableList()->FindId(u"unknown"), 0);

    // A reply that builds no form sets nothing.
    TestContainer failed;
    failed.Init(&application, Ze_WString());
    Ze_CommParam notAForm;
    Reply(notAForm, "<?xml version=\"1.0\"?><Other/>", {{u"appVar", u"lost"}});
    failed.SetStream(&notAForm);
    EXPECT_LT(notAForm.result.GetLastCode(), 0);
    EXPECT_EQ(Utf8(application.GetVariableList()->Var(u"appVar").ToString()), "new");
}

}  // namespace
