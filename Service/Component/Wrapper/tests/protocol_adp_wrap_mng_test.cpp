// The adapter manager with the loop adapter plug-in: the defaults, protocol
// elements that add, re-configure or first load their library, lookups in
// any case, protocol objects made and freed, and destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context_test_support.h"
#include "ze_context_codes.h"
#include "ze_platformglobal.h"
#include "ze_protocoladp_codes.h"
#include "ze_protocoladpwrap.h"

namespace {

const Ze_WString kFixtureDir(ZE_ADAPTER_FIXTURE_DIR);

std::vector<int> Codes(const Ze_Result& result) {
    std::vector<int> codes;
    for (int i = 0; i < result.Count(); ++i)
        codes.push_back(result[i].code);
    return codes;
}

Ze_DOMElement Protocol(std::initializer_list<std::pair<const char16_t*, const char16_t*>> attributes) {
    Ze_DOMElement element;
    element.tag = u"Protocol";
    element.attrs = Attributes(attributes);
    return element;
}

int ReadSetting(Ze_ProtocolAdpWrapMng& manager, const char16_t* scheme, const char16_t* name) {
    Ze_ProtocolAdpWrap* wrapper = manager.GetSafeItem(manager.FindComponent(scheme));
    if (wrapper == nullptr)
        return -100;
    Ze_Variant value;
    (void)wrapper->Action(name, 1, nullptr, &value);
    return static_cast<int>(value.ToString().ToInteger());
}

class AdapterManagerTest : public ::testing::Test {
protected:
    void SetUp() override { (void)manager.Init(2, 10, u"agent", kFixtureDir, nullptr); }

    Ze_ProtocolAdpWrapMng manager;
};

TEST_F(AdapterManagerTest, DefaultsAreHttpFileHttpsOnOneLibraryWithOwnAdapters) {
    // The stand-in for the default library is loaded first, so the
    // manager's own load finds it there.
    Ze_Result loaded = GetPlatformGlobalMng()->LoadComponentDll(kFixtureDir + u"/default-adapter", u"1000", u"",
                                                                u"ZeHttpAdp", u"ZeHttpAdp");
    ASSERT_TRUE(loaded.GetLastCode() == 0 || loaded.GetLastCode() == ze_ErrLibraryLoaded);

    const Ze_Result made = manager.MakeDefaultAdaptor(nullptr);
    EXPECT_EQ(made.GetLastCode(), 0) << made.Count();
    ASSERT_EQ(manager.GetCount(), 3);
    EXPECT_EQ(Utf8(manager[0]->GetID()), "http");
    EXPECT_EQ(Utf8(manager[1]->GetID()), "file");
    EXPECT_EQ(Utf8(manager[2]->GetID()), "https");
    EXPECT_NE(manager[0]->GetAdaptor(), manager[1]->GetAdaptor());
    EXPECT_NE(manager[1]->GetAdaptor(), manager[2]->GetAdaptor());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Utf8(manager[i]->GetName()), "ZeHttpAdp");

    // A second call finds "http" registered.
    EXPECT_EQ(Codes(manager.MakeDefaultAdaptor(nullptr)), (std::vector<int>{ze_ErrDefaultProtocol}));

    // Ids match in any case; an index without wrapper answers an empty one.
    EXPECT_EQ(manager.FindComponent(u"HTTPS"), 2);
    EXPECT_EQ(manager[7]->GetAdaptor(), nullptr);
    EXPECT_EQ(manager.GetSafeItem(7), nullptr);
}

TEST_F(AdapterManagerTest, ProtocolElementsLoadAddAndReconfigure) {
    Ze_DOMElemList protocols;
    // Not loaded yet: the first try fails, the library is loaded from the
    // element's Path and the second try succeeds. No Module: Name is used.
    protocols.Add(Protocol({{u"Id", u"loop"}, {u"Name", u"ZeLoopAdp"}, {u"Path", kFixtureDir}, {u"Sync", u"1"}}),
                  nullptr);
    // The same id again, in another case: re-configured, not duplicated.
    protocols.Add(Protocol({{u"Id", u"LOOP"}, {u"Name", u"ZeLoopAdp"}, {u"UseCache", u"0"}}), nullptr);
    const Ze_Result made = manager.MakeAdapter(protocols);
    EXPECT_EQ(made.GetLastCode(), 0);
    EXPECT_EQ(made.Count(), 0) << "the first attempt's messages stay behind";
    ASSERT_EQ(manager.GetCount(), 1);
    EXPECT_EQ(ReadSetting(manager, u"loop", u"Sync"), 1);
    EXPECT_EQ(ReadSetting(manager, u"Loop", u"UseCache"), 0);
    EXPECT_EQ(ReadSetting(manager, u"loop", u"UseWaitCursor"), 1);
    EXPECT_GE(GetPlatformGlobalMng()->FindLibItem(u"ZeLoopAdp"), 0);

    // The same library name loaded again.
    EXPECT_EQ(manager.LoadProtocol(u"ZeLoopAdp", nullptr).GetLastCode(), ze_ErrLibraryLoaded);
}

TEST_F(AdapterManagerTest, LibrariesLoadWithTheElementsVersionElse1000) {
    // A version the plug-in does not report refuses the library.
    const Ze_NamedStrList wrongVersion = Attributes({{u"Path", kFixtureDir}, {u"Version", u"999"}});
    const Ze_Result refused = manager.LoadProtocol(u"ZeLoopAdpCopy", &wrongVersion);
    EXPECT_NE(refused.GetLastCode(), 0);
    EXPECT_EQ(manager.GetEnv(u"Version").Compare(u"1000"), 0);
    EXPECT_EQ(Utf8(manager.GetEnv(u"Path")), Utf8(kFixtureDir));
}

TEST_F(AdapterManagerTest, BadInputAndEmptyLists) {
    EXPECT_EQ(Codes(manager.MakeAdapter(Ze_DOMElemList())), (std::vector<int>{ze_ErrFormEmpty}));
    EXPECT_EQ(manager.DestroyComponentAll().GetLastCode(), 0);
    EXPECT_EQ(manager.CreateProtocolObject(u"nosuch"), nullptr);
    EXPECT_EQ(manager.DestroyProtocolObject(u"nosuch", nullptr), 0);
    EXPECT_EQ(Codes(manager.SetAttribute(u"nosuch", u"X", nullptr, nullptr)), (std::vector<int>{ze_ErrNoProtocol}));
    EXPECT_EQ(Codes(manager.DestroyComponent(u"nosuch")),
              (std::vector<int>{static_cast<int>(0x83b01010), static_cast<int>(0x83b01022)}));
    // A name no library serves.
    EXPECT_EQ(Codes(manager.CreateProtocol(u"x", u"NoSuchAdp", u"NoSuchAdp", nullptr, nullptr, -1, 0)),
              (std::vector<int>{ze_ErrNoComponentDll, ze_ErrCreateProtocol}));
    EXPECT_EQ(manager.GetCount(), 0);
}

TEST_F(AdapterManagerTest, ProtocolObjectsCarryTheSettingsOfTheirCreation) {
    const Ze_NamedStrList attributes = Attributes({{u"Path", kFixtureDir}});
    Ze_Result loaded = manager.LoadProtocol(u"ZeLoopAdp", &attributes);
    ASSERT_TRUE(loaded.GetLastCode() == 0 || loaded.GetLastCode() == ze_ErrLibraryLoaded);
    ASSERT_EQ(manager.CreateProtocol(u"loop", u"ZeLoopAdp", u"ZeLoopAdp", nullptr, nullptr, -1, 0).GetLastCode(), 0);

    Ze_ProtocolObject* object = manager.CreateProtocolObject(u"LOOP");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(manager.DestroyProtocolObject(u"loop", object), 1);
    EXPECT_EQ(manager.DestroyComponent(u"loop").GetLastCode(), 0);
    EXPECT_EQ(manager.GetCount(), 0);
}

}  // namespace
