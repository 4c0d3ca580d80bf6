// Finding a form's components by id while the list changes: removals from
// the middle and the end, reordering by control id, repeated look-ups in
// any letter case, and a cleared list.
#include "container_test_support.h"

namespace {

// The id of the wrapper that a look-up finds, or "-" when it finds none.
std::string Found(const Ze_ComponentWrapperList& list, const char16_t* id) {
    const int index = list.FindComponent(Ze_WString(id));
    return index < 0 ? std::string("-") : Utf8(list.GetItem(index)->GetID());
}

TEST_F(ContainerTest, ComponentsAreFoundByIdAsTheListChanges) {
    ASSERT_EQ(container.Load(Form("", "Id=\"f\"", "<Fx Id=\"a\"/><Fx Id=\"Bee\"/><Fx Id=\"c\"/><Fx Id=\"d\"/>"))
                  .GetLastCode(),
              0);
    const Ze_ComponentWrapperList& list = container.GetComponents();
    EXPECT_EQ(Found(list, u"BEE"), "Bee");
    EXPECT_EQ(Found(list, u"bee "), "-");

    EXPECT_EQ(container.DestroyComponent(u"a").GetLastCode(), 0);  // from the front: the others move
    EXPECT_EQ(Found(list, u"a"), "-");
    EXPECT_EQ(Found(list, u"bee"), "Bee");
    EXPECT_EQ(Found(list, u"D"), "d");

    EXPECT_EQ(container.DestroyComponent(u"d").GetLastCode(), 0);  // the last one
    EXPECT_EQ(Found(list, u"d"), "-");
    EXPECT_EQ(Found(list, u"c"), "c");

    (void)container.GetComponents().Sort(0);  // by control id, decreasing
    EXPECT_EQ(list.FindComponent(Ze_WString(u"c")), 0);
    EXPECT_EQ(list.FindComponent(Ze_WString(u"bee")), 1);

    container.GetComponents().Clear();
    EXPECT_EQ(Found(list, u"c"), "-");
}

}  // namespace
