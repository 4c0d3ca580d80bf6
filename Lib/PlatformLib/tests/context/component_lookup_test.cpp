// Finding a form's components by id, by window and by component object
// while the list changes: removals from the middle and the end, reordering
// by control id, repeated look-ups (in any letter case for ids), and a
// cleared list.
#include <map>
#include <utility>

#include "container_test_support.h"
#include "ze_component_codes.h"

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

// The ids of the wrappers that look-ups by window and by component object
// find, "-" for none.
std::string FoundByHandles(const Ze_ComponentWrapperList& list, const void* window, const Ze_VarObjectBase* object) {
    const int byWindow = list.FindComponent(window);
    const int byObject = list.FindComponent(object);
    const auto id = [&list](int index) {
        return index == ze_ErrNotComponent ? std::string("-") : Utf8(list.GetItem(index)->GetID());
    };
    return id(byWindow) + "/" + id(byObject);
}

TEST_F(ContainerTest, ComponentsAreFoundByWindowAndObjectAsTheListChanges) {
    ASSERT_EQ(
        container.Load(Form("", "Id=\"f\"", "<Fx Id=\"a\"/><Fx Id=\"b\"/><Fx Id=\"c\"/><Fx Id=\"d\"/>")).GetLastCode(),
        0);
    const Ze_ComponentWrapperList& list = container.GetComponents();
    std::map<std::string, std::pair<const void*, const Ze_VarObjectBase*>> handles;
    for (int i = 0; i < list.Count(); ++i) {
        const Ze_ComponentWrapper* wrapper = list.GetItem(i);
        ASSERT_NE(wrapper->GetHandle(), nullptr);
        handles[Utf8(wrapper->GetID())] = {wrapper->GetHandle(), wrapper->GetComponent()};
    }
    const auto found = [&](const std::string& id) {
        return FoundByHandles(list, handles[id].first, handles[id].second);
    };
    for (int pass = 0; pass < 2; ++pass)  // the second from what the first found
        for (const char* id : {"a", "b", "c", "d"})
            EXPECT_EQ(found(id), std::string(id) + "/" + id) << pass;

    EXPECT_EQ(container.DestroyComponent(u"a").GetLastCode(), 0);  // from the front: the others move
    EXPECT_EQ(found("a"), "-/-");
    EXPECT_EQ(found("b"), "b/b");
    EXPECT_EQ(found("d"), "d/d");
    EXPECT_EQ(list.FindComponent(handles["b"].first), 0);

    EXPECT_EQ(container.DestroyComponent(u"d").GetLastCode(), 0);  // the last one
    EXPECT_EQ(found("d"), "-/-");
    EXPECT_EQ(found("c"), "c/c");

    (void)container.GetComponents().Sort(0);  // by control id, decreasing
    EXPECT_EQ(list.FindComponent(handles["c"].first), 0);
    EXPECT_EQ(list.FindComponent(handles["b"].second), 1);
    EXPECT_EQ(found("b"), "b/b");

    container.GetComponents().Clear();
    EXPECT_EQ(found("b"), "-/-");
    EXPECT_EQ(list.FindComponent(static_cast<const void*>(nullptr)), ze_ErrNotComponent);
}

}  // namespace
