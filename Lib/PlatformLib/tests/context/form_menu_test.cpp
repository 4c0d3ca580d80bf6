// The menu a form document brings: its records are read when the form is
// built and answered later, while the form is shown, after the building
// function's own copies are gone and even after the document is replaced
// (run under the address sanitizer: a dangling record reads freed memory).
#include "container_test_support.h"
#include "ze_xmldom.h"

namespace {

const std::string kMenuForm =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><Window>"
    "<Menu><Item Id=\"open\" Text=\"Open\" Url=\"open.xml\"/>"
    "<Item Id=\"save\" Text=\"Save\" Url=\"save.xml\" Enable=\"false\"/></Menu>"
    "<Form Id=\"main\"></Form></Window>";

std::string Text(const char16_t* text) {
    return text != nullptr ? Utf8(Ze_WString(text)) : std::string("(null)");
}

TEST_F(ContainerTest, FormMenuRecordsStayReadableAfterTheBuildAndTheDocument) {
    ASSERT_EQ(container.Load(kMenuForm).GetLastCode(), 0);
    const Ze_MenuHandler& menu = container.GetMenu();
    ASSERT_EQ(menu.GetMenuItemList().Count(), 2);
    EXPECT_EQ(Text(menu.DoSelect(0)), "open.xml");
    EXPECT_EQ(menu.DoUpdateSelect(0, &menu), 1);
    EXPECT_EQ(menu.DoUpdateSelect(1, &menu), 0);

    // The document goes (a later reply is read into it): the records keep
    // their elements.
    container.GetDocument() = Ze_XmlDOM(1, 1, 0);
    EXPECT_EQ(Text(menu.DoSelect(1)), "save.xml");
    EXPECT_EQ(menu.DoUpdateSelect(1, &menu), 0);
    EXPECT_EQ(menu.DoUpdateSelect(0), 1);
}

}  // namespace
