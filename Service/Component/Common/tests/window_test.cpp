// The window side of a component: the wrapper's window calls (long texts,
// borders as window styles), state changes that reach the native window
// only when live, the text an edit will hold after a key, and the form
// font a control takes from the cache, and a component ended inside its
// form window's destruction.
#include "osl/ui/window.h"

#include <thread>

#include "component_window.h"
#include "context_test_support.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/styles.h"
#include "osl/ui/thread_task.h"

namespace {

class WindowTest : public FormTest {
protected:
    static osl::HWND Handle(Ze_Component& c) { return static_cast<osl::HWND>(const_cast<void*>(c.GetHandle())); }
};

// A form window that ends its component from its own destroy message, as
// a popup's window ends its form: the component's window is then already
// being destroyed with it.
struct EndedWithTheWindow {
    ComponentPtr component;
    static osl::LRESULT Proc(osl::HWND window, osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
        auto* self = reinterpret_cast<EndedWithTheWindow*>(osl::GetWindowLongPtr(window, osl::GWL_USERDATA));
        if (message == osl::WM_DESTROY && self != nullptr)
            self->component.reset();
        return osl::DefWindowProc(window, message, wParam, lParam);
    }
};

TEST_F(WindowTest, AnEndInsideTheFormWindowsDestructionRunsNoMessageLoop) {
    EndedWithTheWindow holder{Make(u"e1", Attributes({}))};
    const osl::HWND control = Handle(*holder.component);
    ASSERT_TRUE(osl::IsWindow(control));
    osl::SetWindowLongPtr(context.window, osl::GWL_USERDATA, reinterpret_cast<osl::LONG_PTR>(&holder));
    osl::SetWindowLongPtr(context.window, osl::GWL_WNDPROC, osl::ProcToLong(&EndedWithTheWindow::Proc));
    // Work the program left for its loop, which must not run inside the
    // destruction.
    bool taskRan = false;
    ASSERT_TRUE(osl::PostThreadTask(std::this_thread::get_id(), [&taskRan] { taskRan = true; }));

    EXPECT_TRUE(osl::DestroyWindow(context.window));
    EXPECT_EQ(holder.component, nullptr);
    EXPECT_FALSE(osl::IsWindow(control));
    EXPECT_FALSE(taskRan);

    osl::MSG message{};
    while (osl::PeekMessage(&message, nullptr, 0, 0, osl::PM_REMOVE))
        osl::DispatchMessage(&message);
    EXPECT_TRUE(taskRan);
}

TEST_F(WindowTest, WrapperReadsLongWindowTextsWhole) {
    ComponentPtr c = Make(u"e1", Attributes({}));
    Ze_ComponentWindow wrapper(c.get());
    (void)wrapper.Attach(Handle(*c));
    for (int length : {0, 1, 254, 255, 256, 1000}) {
        const Ze_WString text(u'x', length);
        (void)wrapper.SetText(text);
        Ze_WString back;
        (void)wrapper.GetText(back);
        EXPECT_EQ(back.GetLength(), length);
    }
}

TEST_F(WindowTest, BorderCodesBecomeWindowStyles) {
    struct Case {
        const char16_t* text;
        bool border;
        bool modalFrame;
        bool clientEdge;
    };
    const Case cases[] = {
        {u"none", false, false, false},  {u"flat", true, false, false},    {u"raised", false, true, false},
        {u"sunken", false, false, true}, {u"default", false, false, true}, {u"none", false, false, false},
    };
    ComponentPtr c = Make(u"e1", Attributes({}));
    for (const Case& k : cases) {
        c->SetBorder(Ze_Variant(k.text));
        const auto style = osl::GetWindowLong(Handle(*c), osl::GWL_STYLE);
        const auto exStyle = osl::GetWindowLong(Handle(*c), osl::GWL_EXSTYLE);
        EXPECT_EQ((style & osl::WS_BORDER) != 0, k.border) << Utf8(k.text);
        EXPECT_EQ((exStyle & osl::WS_EX_DLGMODALFRAME) != 0, k.modalFrame) << Utf8(k.text);
        EXPECT_EQ((exStyle & osl::WS_EX_CLIENTEDGE) != 0, k.clientEdge) << Utf8(k.text);
    }
}

TEST_F(WindowTest, LiveStateChangesReachTheWindow) {
    ComponentPtr c = Make(u"e1", Attributes({{u"Visible", u"FALSE"}, {u"Enable", u"false"}, {u"Text", u"ab"}}));
    const osl::HWND window = Handle(*c);
    EXPECT_FALSE(osl::IsWindowVisible(window));
    (void)c->InitComponent();
    EXPECT_FALSE(osl::IsWindowEnabled(window));
    char16_t buffer[8] = {};
    osl::GetWindowText(window, buffer, 8);
    EXPECT_EQ(Utf8(buffer), "ab");

    c->SetVisible(Ze_Variant(u"TRUE"));
    c->SetEnable(Ze_Variant(u"1"));
    EXPECT_TRUE(osl::IsWindowVisible(window));
    EXPECT_TRUE(osl::IsWindowEnabled(window));
    (void)c->SetProperty(&context, u"Left", nullptr, Ze_Variant(30));
    osl::RECT r{};
    osl::GetWindowRect(window, &r);
    osl::POINT topLeft{r.left, r.top};
    osl::ScreenToClient(context.window, &topLeft);
    EXPECT_EQ(topLeft.x, 30);
    (void)c->SetText(Ze_Variant(u"changed"));
    osl::GetWindowText(window, buffer, 8);
    EXPECT_EQ(Utf8(buffer), "changed");
}

TEST_F(WindowTest, FocusGoesToTheWindowAndLeavesWithIt) {
    ComponentPtr c = Make(u"e1", Attributes({}));
    Ze_Variant ret;
    EXPECT_EQ(c->CallMethod(&context, u"SetFocus", nullptr, ret).GetLastCode(), 0);
    EXPECT_EQ(osl::GetFocus(), Handle(*c));
    EXPECT_EQ(c->SuperDestroyComponent().GetLastCode(), 0);
    EXPECT_EQ(osl::GetFocus(), nullptr);
}

TEST_F(WindowTest, AfterTextCases) {
    struct Case {
        unsigned ch;
        int start;
        int end;
        const char* after;
    };
    const Case cases[] = {
        {8, 3, 3, "ab"},     {8, 0, 0, "abc"},   {8, 1, 3, "a"},     {46, 1, 1, "ac"},
        {46, 3, 3, "abc"},   {46, 0, 2, "c"},    {'x', 1, 2, "axc"}, {'x', 0, 0, "xabc"},
        {'x', 9, 9, "abcx"}, {'x', 2, -5, "xc"}, {'x', -1, 3, "x"},
    };
    ComponentPtr c = Make(u"e1", Attributes({}));
    for (const Case& k : cases)
        EXPECT_EQ(Utf8(c->GetAfterText(u"abc", k.ch, k.start, k.end)), k.after)
            << k.ch << " " << k.start << ".." << k.end;
}

TEST_F(WindowTest, ControlTakesTheFormFontWithACountedUse) {
    form.SetFont(Ze_Variant(u"Tahoma,11"));
    const osl::HFONT formFont = static_cast<osl::HFONT>(form.GetFont());
    ASSERT_NE(formFont, nullptr);
    ComponentPtr c = Make(u"e1", Attributes({}));
    // A control without a font of its own gets the form's description.
    EXPECT_EQ(c->GetFont(), formFont);
    c->DestroyFont();
    (void)c->InitComponent();
    EXPECT_EQ(c->GetFont(), formFont);
    c->DestroyFont();
    // The form's font is still in the cache: the control gave back only its
    // own uses.
    EXPECT_NE(application.GetFindFontInfo(formFont), nullptr);
    Ze_Variant name;
    form.GetDisplayFontSize(name);
    EXPECT_EQ(name.ToInteger(), 11);
}

}  // namespace
