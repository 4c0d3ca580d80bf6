// The form context's first members: the parent chain up to the window
// context, the extent of moved components, and fonts through the
// application object (none without one).
#include "context_test_support.h"

namespace {

TEST(ContextChain, WindowContextSkipsHostedChildren) {
    StubContext top;
    StubContext div;
    StubContext innerDiv;
    div.SetParentCtx(&top);
    div.SetHostedChild(1);
    innerDiv.SetParentCtx(&div);
    innerDiv.SetHostedChild(1);
    EXPECT_EQ(innerDiv.GetWindowContext(), &top);
    EXPECT_EQ(innerDiv.GetTopContext(), &top);
    EXPECT_EQ(innerDiv.GetParentContext(), &div);
    EXPECT_EQ(top.GetWindowContext(), &top);

    // A popup's container has a parent but is no hosted child.
    StubContext popup;
    popup.SetParentCtx(&top);
    EXPECT_EQ(popup.GetWindowContext(), &popup);
    EXPECT_EQ(popup.GetTopContext(), &top);
}

TEST(ContextMoves, ExtentGrowsWithMovedComponents) {
    StubContext context;
    context.SuperMoveComponent(u"a", 10, 10, 50, 20);
    context.SuperMoveComponent(u"b", 0, 100, 5, 5);
    context.SuperMoveComponent(u"c", 2147483000, 0, 2147483000, 1);
    EXPECT_EQ(context.GetExtentRight(), 2147483647);
    EXPECT_EQ(context.GetExtentBottom(), 105);
}

TEST(ContextFonts, GoThroughTheApplicationObject) {
    StubContext context;
    Ze_FontInfo info;
    int changed = 0;
    ASSERT_EQ(info.SetStr(u"Tahoma,9", changed), 1);
    EXPECT_EQ(context.CreateFont(info), nullptr);
    EXPECT_EQ(context.DestroyFont(nullptr), 0);

    Ze_PlatformGlobal application;
    context.SetPlatformGlobal(&application);
    const osl::HFONT first = context.CreateFont(info);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(context.CreateFont(info), first);
    ASSERT_NE(application.GetFindFontInfo(first), nullptr);
    EXPECT_EQ(context.DestroyFont(first), 1);
    EXPECT_EQ(context.DestroyFont(first), 1);
    EXPECT_EQ(application.GetFindFontInfo(first), nullptr);
    EXPECT_EQ(Utf8(context.GetTitle()), "");
}

}  // namespace
