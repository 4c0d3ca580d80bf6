// Application groups read from definition elements: the defaults a group and
// its sub-groups take, how group-relative names become URLs and cache file
// extensions, finding groups by prefix, and the walk over the image lists
// of the resource sub-groups.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ze_appgroup.h"
#include "ze_codepage.h"
#include "ze_xmldom.h"

namespace {

// The agent text that image lists are registered under when a group is read; the image list test
// looks it up again in other letter case.
constexpr const char16_t* kDevice = u"Aldervane 1.0;Palm PC2;240x320";

// Turns each unit from 0x80 up into '?', so the text keeps its length and a failed comparison
// prints readably.
std::string Narrow(const Ze_WString& text) {
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i)
        out += text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
    return out;
}

// A parsed definition fragment whose elements are read into groups.
class Definition {
public:
    // The length leaves out the terminating zero. The result of Load is kept rather than asserted,
    // since a constructor cannot end the test; Loaded() lets the test do so.
    explicit Definition(const char16_t* xml) {
        loaded_ = dom_.Load(xml, static_cast<int>(std::char_traits<char16_t>::length(xml)));
    }
    // Counts from 0 and answers null past the last match, which is what ends the loop in
    // AppGroups. The element belongs to the DOM held here, so it must not be used after this
    // object is gone.
    const Ze_DOMElement* Element(const char16_t* tag, int n = 0) const { return dom_.FindTagRecurs(tag, n); }

    // Every AppGroup element as an application group.
    Ze_AppGroupList AppGroups() const {
        Ze_AppGroupList list;
        for (int n = 0; const Ze_DOMElement* element = Element(u"AppGroup", n); ++n) {
            auto group = std::make_unique<Ze_AppGroup>();
            // 1252 is the code page a group falls back to: "Plain" below ends up with it, while
            // "Main" replaces it through its CodePage attribute.
            group->SetAppGroup(1252, element, kDevice);
            list.Add(std::move(group));
        }
        return list;
    }
    bool Loaded() const { return loaded_ == 1; }

private:
    Ze_XmlDOM dom_;
    int loaded_ = 0;
};

// The two groups are opposites. "Main" spells out its attributes and has one script and one
// resource child; "Plain" gives just a title and has two script children, one with a '/' base and
// one with a '\' base. Several tests share this text and depend on the order and number of its
// groups.
constexpr const char16_t* kApplication =
    u"<AppGroups>"
    u"<AppGroup Title='Main' Prefix='main' CacheLevel='static' Ext='frm' CodePage='euc-kr' Version='3'>"
    u"<Script Baseurl='http://host/app/' Version='7'/>"
    u"<Resource Url='http://host/img/' Prefix='img' CacheLevel='nonsense' Ext='pkg'/>"
    u"<Variables><Variable Id='x'/></Variables>"
    u"</AppGroup>"
    u"<AppGroup Title='Plain'>"
    u"<Script Prefix='aa' Baseurl='http://a/' CacheLevel='dynamic'/>"
    u"<Script Prefix='bb' Baseurl='\\Storage\\b'/>"
    u"</AppGroup>"
    u"</AppGroups>";

// Inheritance goes one step, from a group to its Script and Resource children, and applies to
// attributes that are left out. A value that is present but unknown does not count as left out.
TEST(AppGroup, AttributesAndTheDefaultsSubGroupsTakeFromTheirParent) {
    const Definition definition(kApplication);
    ASSERT_TRUE(definition.Loaded());
    const Ze_AppGroupList groups = definition.AppGroups();
    // Must hold before groups[0] and groups[1] are dereferenced.
    ASSERT_EQ(groups.Count(), 2);

    Ze_AppGroup& main = *groups[0];
    EXPECT_EQ(Narrow(main.GetTitle()), "Main");
    EXPECT_EQ(Narrow(main.GetPrefix()), "main");
    EXPECT_EQ(Narrow(main.GetExtension()), "frm");
    EXPECT_EQ(Narrow(main.GetVersion()), "3");
    EXPECT_EQ(main.GetCodePage(), ze_findcodepageW(u"euc-kr"));
    EXPECT_EQ(main.GetCacheLevel(), ZE_CACHE_STATIC);
    ASSERT_EQ(main.GetScriptGroups().Count(), 1);
    ASSERT_EQ(main.GetResourceGroups().Count(), 1);

    // The script child leaves everything out: the parent's extension,
    // code page, prefix and level.
    const Ze_AppGroup& script = *main.GetScriptGroups()[0];
    EXPECT_EQ(Narrow(script.GetBaseURL()), "http://host/app/");
    EXPECT_EQ(Narrow(script.GetExtension()), "frm");
    EXPECT_EQ(Narrow(script.GetPrefix()), "main");
    EXPECT_EQ(Narrow(script.GetVersion()), "7");
    EXPECT_EQ(script.GetCodePage(), main.GetCodePage());
    EXPECT_EQ(script.GetCacheLevel(), ZE_CACHE_STATIC);

    // The resource child: Url stands in for Baseurl; an unknown level word
    // is session, not the parent's level.
    const Ze_AppGroup& resource = *main.GetResourceGroups()[0];
    EXPECT_EQ(Narrow(resource.GetBaseURL()), "http://host/img/");
    EXPECT_EQ(Narrow(resource.GetPrefix()), "img");
    EXPECT_EQ(Narrow(resource.GetExtension()), "pkg");
    EXPECT_EQ(resource.GetCacheLevel(), ZE_CACHE_SESSION);

    // A group without Prefix, Ext or CacheLevel.
    Ze_AppGroup& plain = *groups[1];
    EXPECT_EQ(Narrow(plain.GetPrefix()), "none");
    EXPECT_EQ(Narrow(plain.GetExtension()), "log");
    EXPECT_EQ(plain.GetCodePage(), 1252u);
    EXPECT_EQ(plain.GetCacheLevel(), ZE_CACHE_SESSION);
    EXPECT_EQ(plain.GetScriptGroups()[0]->GetCacheLevel(), ZE_CACHE_DYNAMIC);
    // The second script child gives no level and takes its parent's, which is session because
    // "Plain" gives none either. The first child's own "dynamic" wins over that.
    EXPECT_EQ(plain.GetScriptGroups()[1]->GetCacheLevel(), ZE_CACHE_SESSION);
}

TEST(AppGroup, DataAndResourceGroups) {
    const struct {
        const char* name;
        const char16_t* xml;
        std::string prefix, baseURL, extension;
        ZE_CACHELEVEL level;
        int trMethod;
    } cases[] = {
        {"everything given",
         u"<DataGroup Prefix='svc' Baseurl='http://h/svc' Url='http://other' Ext='dat' CacheLevel='NONE' "
         u"TrMethod='Update'/>",
         "svc", "http://h/svc", "dat", ZE_CACHE_NONE, 2},
        {"empty attributes fall back", u"<DataGroup Prefix='' Baseurl='' Url='http://u/' Ext='' TrMethod='all'/>",
         "none", "http://u/", "log", ZE_CACHE_SESSION, 1},
        {"another transfer method word is 0; another level word leaves session",
         u"<DataGroup TrMethod='some' CacheLevel='default'/>", "none", "", "log", ZE_CACHE_SESSION, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Definition definition(c.xml);
        // A fresh group for each row, so that a value left from the row before cannot hide a
        // missing default.
        Ze_AppGroup group;
        ASSERT_EQ(group.SetDataGroup(definition.Element(u"DataGroup")), 1);
        EXPECT_EQ(Narrow(group.GetPrefix()), c.prefix);
        EXPECT_EQ(Narrow(group.GetBaseURL()), c.baseURL);
        EXPECT_EQ(Narrow(group.GetExtension()), c.extension);
        EXPECT_EQ(group.GetCacheLevel(), c.level);
        EXPECT_EQ(group.GetTrMethod(), c.trMethod);
    }

    const Definition resource(u"<Resource Title='R' Prefix='res' Url='http://r/' GroupID='g' TrMethod='all'/>");
    Ze_AppGroup group;
    ASSERT_EQ(group.SetResGroup(resource.Element(u"Resource")), 1);
    EXPECT_EQ(Narrow(group.GetTitle()), "R");
    EXPECT_EQ(Narrow(group.GetBaseURL()), "http://r/");
    EXPECT_EQ(Narrow(group.GetGroupID()), "");  // a resource group reads no GroupID
    EXPECT_EQ(group.GetTrMethod(), 0);          // nor a transfer method

    // All three readers answer 0 for a missing element, against 1 for one that was read.
    EXPECT_EQ(group.SetAppGroup(1252, nullptr, kDevice), 0);
    EXPECT_EQ(group.SetDataGroup(nullptr), 0);
    EXPECT_EQ(group.SetResGroup(nullptr), 0);
}

// Mapping takes two steps: the list picks the application group from the prefix, then MakeURL
// picks a sub-group by file type and joins its base with the rest of the name. MakeURL gets the
// whole name, prefix included.
TEST(AppGroup, NamesMapThroughTheGroupOfTheirPrefix) {
    const Definition definition(kApplication);
    const Ze_AppGroupList groups = definition.AppGroups();

    const struct {
        const char* name;
        const char16_t* url;
        ZeFileType type;
        std::string expected;
    } cases[] = {
        {"main::start.xml goes through the group named main", u"main::start.xml", ZE_FILE_SCRIPT,
         "http://host/app/start.xml"},
        {"the only script sub-group serves any prefix", u"MAIN::forms/a.xml", ZE_FILE_SCRIPT,
         "http://host/app/forms/a.xml"},
        {"a URL with a scheme stays as it is", u"main::https://x/y.xml", ZE_FILE_SCRIPT, "main::https://x/y.xml"},
        {"the resource sub-groups for images", u"main::pics.pkg", ZE_FILE_RESOURCE, "http://host/img/pics.pkg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Ze_AppGroup* group = groups.GetGroupFromID(c.url);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(Narrow(group->GetPrefix()), "main");
        Ze_WString out;
        group->MakeURL(out, c.url, c.type);
        EXPECT_EQ(Narrow(out), c.expected);
    }

    // With two script sub-groups the prefix chooses; a base with '\' joins
    // with '\' only; no sub-group of the prefix leaves the path alone.
    const Ze_AppGroup& plain = *groups[1];
    const struct {
        const char16_t* url;
        std::string expected;
    } plainCases[] = {
        {u"aa::f.xml", "http://a/f.xml"}, {u"BB::forms/f.xml", "\\Storage\\b\\forms\\f.xml"},
        {u"cc::f.xml", "f.xml"},          {u"f.xml", "f.xml"},
        {u"a::f.xml", "a::f.xml"},  // a one-unit prefix is no prefix
    };
    for (const auto& c : plainCases) {
        SCOPED_TRACE(Narrow(c.url));
        Ze_WString out;
        // "BB::forms/f.xml" picks the sub-group "bb": the base "\Storage\b" lacks a closing
        // separator, so one is added, and the '/' in the name turns into '\'. "cc::f.xml" matches
        // no sub-group, yet still loses its prefix.
        plain.MakeURL(out, c.url, ZE_FILE_SCRIPT);
        EXPECT_EQ(Narrow(out), c.expected);
    }
}

TEST(AppGroup, FindingGroupsAndExtensions) {
    const Definition definition(kApplication);
    const Ze_AppGroupList groups = definition.AppGroups();
    const Ze_AppGroup* main = groups[0];
    const Ze_AppGroup* plain = groups[1];

    // An empty prefix (a name without "::") finds the group named "none".
    EXPECT_EQ(groups.GetGroupFromPrefix(u""), plain);
    EXPECT_EQ(groups.GetGroupFromID(u"start.xml"), plain);
    EXPECT_EQ(groups.GetGroupFromPrefix(u"Main"), main);
    // An unknown prefix answers null; it does not fall back to the group named "none" as an empty
    // one does.
    EXPECT_EQ(groups.GetGroupFromPrefix(u"other"), nullptr);
    // "::" at index 0 or 1 does not split.
    EXPECT_EQ(groups.GetGroupFromID(u"a::x"), plain);
    // The single ':' of a scheme is no prefix separator, so a full URL also lands in the group
    // "none".
    EXPECT_EQ(groups.GetGroupFromID(u"http://host/x"), plain);

    // Sub-groups by kind and prefix; an empty prefix is the group's own.
    EXPECT_EQ(main->GetAppGroup(ZE_FILE_SCRIPT, u""), main->GetAppGroup(ZE_FILE_SCRIPT, u"MAIN"));
    EXPECT_NE(main->GetAppGroup(ZE_FILE_SCRIPT, u""), nullptr);
    // The lookup is strict about the prefix: the one resource child is called "img", so "main"
    // misses it, although MakeURL uses that same child for "main::pics.pkg". The script child is
    // found under "main" because it inherited that prefix.
    EXPECT_EQ(main->GetAppGroup(ZE_FILE_RESOURCE, u"main"), nullptr);
    // A type that is neither script nor resource has no sub-groups to search, so the answer is
    // null.
    EXPECT_EQ(main->GetAppGroup(static_cast<ZeFileType>(7), u"main"), nullptr);

    const struct {
        const Ze_AppGroup* group;
        const char16_t* url;
        ZeFileType type;
        std::string extension;
    } cases[] = {
        {main, u"main::a.xml", ZE_FILE_SCRIPT, "frm"},  {main, u"a.xml", ZE_FILE_SCRIPT, "frm"},
        {main, u"img::p.pkg", ZE_FILE_RESOURCE, "pkg"}, {main, u"http://h/a.xml", ZE_FILE_SCRIPT, "log"},
        {plain, u"zz::a.xml", ZE_FILE_SCRIPT, "log"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.url));
        EXPECT_EQ(Narrow(c.group->GetExt(c.url, c.type)), c.extension);
    }
}

// Image lists are kept per group under the device text, and the walk remembers its position
// between calls. The order of the calls below is therefore part of the test.
TEST(AppGroup, ImageListsOfTheResourceSubGroups) {
    const Definition definition(
        u"<AppGroups><AppGroup Prefix='main'><Resource Prefix='r1'/><Resource Prefix='r2'/></AppGroup>"
        u"<AppGroup Prefix='noimages'><Script/></AppGroup></AppGroups>");
    Ze_AppGroupList groups = definition.AppGroups();
    Ze_AppGroup& main = *groups[0];

    // Both resource children registered under one key: the first list counts.
    EXPECT_EQ(main.GetImageLists().Count(), 1);
    ASSERT_NE(main.GetImageList(u"ALDERVANE 1.0;palm pc2;240x320"), nullptr);
    // A group with just a Script child registers no list, so the same device text finds nothing
    // there.
    EXPECT_EQ(groups[1]->GetImageList(kDevice), nullptr);
    EXPECT_EQ(groups.IsLoadCompletedImage(kDevice), 0);

    // The walk hands out each resource sub-group once, then stops.
    Ze_AppGroup* sub = nullptr;
    // The list is the return value, and the resource sub-group it is wanted for comes back through
    // the pointer argument.
    EXPECT_EQ(groups.GetNotLoadImageList(&sub, kDevice), main.GetImageList(kDevice));
    EXPECT_EQ(Narrow(sub->GetPrefix()), "r1");
    EXPECT_NE(groups.GetNotLoadImageList(&sub, kDevice), nullptr);
    EXPECT_EQ(Narrow(sub->GetPrefix()), "r2");
    // Null here means that each sub-group has been handed out, not that its images are loaded: no
    // package has been read yet.
    EXPECT_EQ(groups.GetNotLoadImageList(&sub, kDevice), nullptr);

    // A new device restarts the walk and adds its own list.
    const Ze_WString other(u"Aldervane 1.0;Other;480x640");
    groups.AddDevice(other);
    EXPECT_EQ(main.GetImageLists().Count(), 2);
    // AddDevice adds a list where a group has resource children; "noimages" stays without one.
    EXPECT_EQ(groups[1]->GetImageLists().Count(), 0);
    EXPECT_EQ(groups.GetNotLoadImageList(&sub, other), main.GetImageList(other));
    EXPECT_EQ(Narrow(sub->GetPrefix()), "r1");

    // Even a null package of length 0 counts as read: the load check, 0 at the start, answers 1
    // afterwards.
    main.GetImageList(kDevice)->ReadPackage(nullptr, 0);
    main.GetImageList(other)->ReadPackage(nullptr, 0);
    EXPECT_EQ(groups.IsLoadCompletedImage(kDevice), 1);
    // Clear drops the group's image lists, so a list pointer fetched earlier must not be used past
    // this point.
    main.Clear();
    EXPECT_EQ(main.GetImageList(kDevice), nullptr);
}

TEST(AppGroupList, CopiesShareTheGroups) {
    const Definition definition(kApplication);
    Ze_AppGroupList source = definition.AppGroups();
    Ze_AppGroup* main = source[0];

    Ze_AppGroupList copy;
    EXPECT_EQ(copy.Assign(&source), 2);
    // Appending a list to itself doubles it once, 2 + 2 = 4, in the order main, plain, main,
    // plain. Index 3 is therefore the second group of the source, the same object and not a copy.
    EXPECT_EQ(copy.Append(&copy), 4);
    EXPECT_EQ(copy[3], source[1]);
    source.Clear();
    // The copy keeps the groups alive.
    EXPECT_EQ(copy.GetGroupFromPrefix(u"main"), main);
    EXPECT_EQ(Narrow(main->GetTitle()), "Main");
    // An index past the end or below 0 answers null, and Add refuses a null group with -1 instead
    // of an index.
    EXPECT_EQ(copy.GetItem(4), nullptr);
    EXPECT_EQ(copy.GetItem(-1), nullptr);
    EXPECT_EQ(copy.Add(nullptr), -1);
}

}  // namespace
