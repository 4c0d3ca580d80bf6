// The start URL's checks, the box of a failed start as Ze_MsgView lays it
// out, and the device's name and agent text.
#include "ze_device_identity.h"
#include "ze_start_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "message_box_log.h"
#include "ze_cachemng.h"

namespace {

// An empty string is answered before the conversion, so the result never depends on which pointer
// an empty Ze_WString gives. Building a std::u16string from a null pointer would be undefined.
std::u16string Text(const Ze_WString& s) {
    return s.IsEmpty() ? std::u16string() : std::u16string(static_cast<const char16_t*>(s));
}

TEST(StartChecks, TheBaseUrlEndsAtTheLastSeparator) {
    MessageBoxLog boxes;
    struct Case {
        const char16_t* url;
        const char16_t* base;
    };
    // The slash, the backslash and the ampersand all count as separators, and the last one in the
    // text wins: "run?app=demo&x" loses only its "x". A URL that already ends in a separator comes
    // back whole.
    const Case cases[] = {
        {u"http://h/app/start.xml", u"http://h/app/"},
        {u"\\Apps\\start.xml", u"\\Apps\\"},
        {u"http://h/run?app=demo&x", u"http://h/run?app=demo&"},
        {u"file://\\Demo\\", u"file://\\Demo\\"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(StartBaseUrl(u"Demo", c.url)), c.base);
    EXPECT_TRUE(boxes.Take().empty());

    // "abc" holds no separator, so the base is empty and a single box names the key and the URL.
    EXPECT_EQ(Text(StartBaseUrl(u"k1", u"abc")), u"");
    const std::vector<std::string> shown = boxes.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "[Aldervane3] wrong k1.startXML registry value![abc] {OK} -> OK");
}

TEST(StartChecks, AnEmptyStartUrlFailsWithBothMessages) {
    MessageBoxLog boxes;
    EXPECT_EQ(CheckStartUrl(u"http://h/start.xml").Count(), 0);
    const Ze_Result result = CheckStartUrl(Ze_WString());
    ASSERT_EQ(result.Count(), 2);
    const std::u16string text = Text(FormatStartFailure(result));
    // Each message gives a quoted code, a comma, the quoted text and a line end, with the URL
    // error ahead of the configuration error.
    EXPECT_EQ(text,
              u"\"-2085605372\",\"there is error from url strings.\n(URL is NULL)\"\n"
              u"\"-2085605306\",\"Configure Information을 분석하는데 실패하였습니다.\n(URL is NULL)\"\n");
    ShowStartFailure(nullptr, result);
    const std::vector<std::string> shown = boxes.Take();
    ASSERT_EQ(shown.size(), 1u);
    // Finding the text at position 0 makes this a prefix test, so the rest of the box stays
    // unchecked. The log writes a line break as a backslash and an "n", hence the doubled
    // backslash here.
    EXPECT_EQ(shown[0].rfind("[Aldervane3] \"-2085605372\",\"there is error from url strings.\\n(URL is NULL)\"", 0),
              0u);
}

TEST(DeviceIdentity, ThePlatformTypeOrTheScreenNamesTheDevice) {
    struct Case {
        const char16_t* platformType;
        int width;
        int height;
        const char16_t* agent;
    };
    // With an empty platform type the size picks the name; 240x320 gives "Palm PC2", but
    // "PocketPC" replaces it at the same size.
    const Case cases[] = {
        {u"", 240, 320, u"Aldervane 1.0;Palm PC2;240x320"},
        {u"", 640, 480, u"Aldervane 1.0;Jupiter;640x480"},
        {u"", 800, 480, u"Aldervane 1.0;nexio;800x480"},
        {u"", 480, 800, u"Aldervane 1.0;Unknown;480x800"},  // width first
        {u"PocketPC", 240, 320, u"Aldervane 1.0;PocketPC;240x320"},
    };
    for (const Case& c : cases) {
        const Ze_DeviceIdentity device = MakeDeviceIdentity(c.platformType, c.width, c.height);
        Ze_CacheMng manager;
        manager.SetDeviceInfo(device.name, device.resolution);
        EXPECT_EQ(Text(manager.GetAgentInfo()), c.agent);
    }
}

}  // namespace
