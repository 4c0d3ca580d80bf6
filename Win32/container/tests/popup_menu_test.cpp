// The popup menu built from a dataset: the shape levelled rows give, and
// the container's operation on a real form, with items chosen by replayed
// input and the menu read as it opens.
#include <sstream>

#include "container_support.h"
#include "osl/display/display.h"
#include "osl/ui/menu.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/styles.h"
#include "popup_menu_builder.h"
#include "ze_component.h"

namespace {

// "a b{c* d:4}": item texts in order, "*" for a checked item, a submenu in
// braces, and with ids each plain item's command id after a colon.
std::string Shape(osl::HMENU menu, bool withIds) {
    std::string shape;
    const int count = osl::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        const auto position = static_cast<osl::UINT>(i);
        char16_t text[32] = {};
        (void)osl::GetMenuString(menu, position, text, 32, osl::MF_BYPOSITION);
        if (i > 0)
            shape += ' ';
        shape += Utf8(text);
        if ((osl::GetMenuState(menu, position, osl::MF_BYPOSITION) & osl::MF_CHECKED) != 0)
            shape += '*';
        if (osl::HMENU submenu = osl::GetSubMenu(menu, i))
            shape += '{' + Shape(submenu, withIds) + '}';
        else if (withIds)
            shape += ':' + std::to_string(osl::GetMenuItemID(menu, i));
    }
    return shape;
}

// Rows from "0 1* 1 0": one level a row, "*" for a checked row; the texts
// are a, b, c, ... and the ids 1, 2, 3, ...
std::vector<ze_win32::PopupMenuRow> Rows(const std::string& levels) {
    std::vector<ze_win32::PopupMenuRow> rows;
    std::istringstream words(levels);
    std::string word;
    while (words >> word) {
        ze_win32::PopupMenuRow row;
        row.checked = word.back() == '*';
        row.level = std::stoi(word);
        row.id = static_cast<osl::UINT>(rows.size() + 1);
        row.text = Ze_WString(std::u16string(1, static_cast<char16_t>(u'a' + rows.size())).c_str());
        rows.push_back(row);
    }
    return rows;
}

TEST(PopupMenuBuilder, LevelsGiveSubmenusAndEachDropClosesOne) {
    struct Case {
        const char* levels;
        const char* shape;
    };
    const Case cases[] = {
        {"0", "a"},
        {"0 0 0", "a b c"},
        {"1 1", "a b"},
        {"0 1 1 0", "a{b c} d"},
        {"0 1", "a{b}"},
        // A drop of two levels closes only the innermost submenu.
        {"0 1 2 0", "a{b{c} d}"},
        {"0 1 2 2 0 0", "a{b{c d} e f}"},
        // A rise of two levels opens one submenu.
        {"0 2 2 0", "a{b c} d"},
        // Dropping below the first level never closes the menu itself.
        {"0 0 -1 0", "a b c{d}"},
        {"0* 0 1* 1 0*", "a* b{c* d} e*"},
    };
    for (const Case& c : cases) {
        const ze_win32::OwnedMenu menu = ze_win32::BuildPopupMenu(Rows(c.levels));
        ASSERT_TRUE(menu) << c.levels;
        EXPECT_EQ(Shape(menu.get(), false), c.shape) << c.levels;
    }
}

TEST(PopupMenuBuilder, ItemsKeepTheirRowsIds) {
    const ze_win32::OwnedMenu menu = ze_win32::BuildPopupMenu(Rows("0 1 1 0"));
    EXPECT_EQ(Shape(menu.get(), true), "a{b:2 c:3} d:4");
}

const std::string kScript =
    "function Picked(o, id, row, cell) {\n"
    "  log = log + o.Id + '/' + id + '/' + row + '/' + cell + '=' + (id + row + cell) + ';';\n"
    "}\n"
    "function Failed(o, code, msg, source) { log = log + 'E' + code + ';'; }\n";

std::string Record(const char* level, const char* id, const char* text, const char* status) {
    return std::string("<record><lvl>") + level + "</lvl><mid>" + id + "</mid><txt>" + text + "</txt><st>" + status +
           "</st><img>pic</img></record>";
}

const std::string kMenuDataset =
    "<Datasets><Dataset Id=\"menu\"><Contents>"
    "<colinfo id=\"lvl\" size=\"4\" type=\"STRING\"/><colinfo id=\"mid\" size=\"8\" type=\"STRING\"/>"
    "<colinfo id=\"txt\" size=\"20\" type=\"STRING\"/><colinfo id=\"st\" size=\"8\" type=\"STRING\"/>"
    "<colinfo id=\"img\" size=\"8\" type=\"STRING\"/>" +
    Record("0", "11", "Open", "") + Record("0", "12", "Save", "check") + Record("0", "0", "More", "") +
    Record("1", "21", "Small", "") + Record("1", "22", "Large", "CHECK") +
    "</Contents></Dataset>"
    "<Dataset Id=\"empty\"><Contents><colinfo id=\"lvl\" size=\"4\" type=\"STRING\"/>"
    "<colinfo id=\"mid\" size=\"8\" type=\"STRING\"/><colinfo id=\"txt\" size=\"20\" type=\"STRING\"/>"
    "<colinfo id=\"st\" size=\"8\" type=\"STRING\"/><colinfo id=\"img\" size=\"8\" type=\"STRING\"/>"
    "</Contents></Dataset></Datasets>";

constexpr const char* kShownMenu = "Open:11 Save*:12 More{Small:21 Large*:22}";

// The columns and dataset handed to the operation.
struct MenuSource {
    const char16_t* dataset = u"menu";
    const char16_t* level = u"lvl";
    const char16_t* id = u"mid";
    const char16_t* text = u"txt";
    const char16_t* status = u"st";
    const char16_t* image = u"img";
};

// Records the shape of each popup menu that opens over a window, by
// standing in front of its window procedure.
class MenuWatch {
public:
    explicit MenuWatch(osl::HWND window) : m_window(window) {
        (void)osl::SetWindowLong(window, osl::GWL_USERDATA, reinterpret_cast<osl::LONG_PTR>(this));
        m_original = osl::LongToProc(osl::SetWindowLong(window, osl::GWL_WNDPROC, osl::ProcToLong(&Proc)));
    }
    ~MenuWatch() {
        (void)osl::SetWindowLong(m_window, osl::GWL_WNDPROC, osl::ProcToLong(m_original));
        (void)osl::SetWindowLong(m_window, osl::GWL_USERDATA, 0);
    }
    MenuWatch(const MenuWatch&) = delete;
    MenuWatch& operator=(const MenuWatch&) = delete;

    std::vector<std::string> shown;

private:
    static osl::LRESULT Proc(osl::HWND window, osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
        auto* watch = reinterpret_cast<MenuWatch*>(osl::GetWindowLong(window, osl::GWL_USERDATA));
        if (message == osl::WM_INITMENUPOPUP)
            watch->shown.push_back(Shape(reinterpret_cast<osl::HMENU>(wParam), true));
        return osl::CallWindowProc(watch->m_original, window, message, wParam, lParam);
    }

    osl::HWND m_window;
    osl::WNDPROC m_original = nullptr;
};

class PopupMenuTest : public Win32ContainerTest {
protected:
    void SetUp() override {
        ASSERT_EQ(Load(kScript, "Id=\"f\" OnError=\"Failed\"",
                       kMenuDataset + "<Fx Id=\"a\" Left=\"40\" Top=\"30\" Width=\"60\" Height=\"20\"/>")
                      .GetLastCode(),
                  0);
        Ze_ComponentWrapper* wrapper = container.FindComponent(u"a");
        ASSERT_NE(wrapper, nullptr);
        window = static_cast<osl::HWND>(const_cast<void*>(wrapper->GetHandle()));
        ASSERT_NE(window, nullptr);
        Ze_VarObject reference;
        reference.Set(&container, wrapper->GetComponent(), wrapper->GetComponent());
        component = Ze_Variant(reference);
        watch = std::make_unique<MenuWatch>(window);
    }
    void TearDown() override { watch.reset(); }

    // Plays the input while the operation runs (row 3, cell 4) and until the
    // input is used up; answers the script's log.
    std::string Track(const std::string& input, const MenuSource& source, const Ze_Variant& object,
                      const char16_t* callback = u"Picked", int x = 5, int y = 5) {
        std::string error;
        EXPECT_TRUE(osl::display::StartReplay(input, &error)) << error;
        container.TrackPopupMenu(source.dataset, source.level, source.id, source.text, source.status, source.image, x,
                                 y, callback, object, 3, 4);
        // The replay is fed while a message loop waits for messages.
        osl::MSG message{};
        while (!osl::display::IsReplayDone() && osl::GetMessage(&message, nullptr, 0, 0) > 0)
            (void)osl::DispatchMessage(&message);
        return Log();
    }

    osl::HWND window = nullptr;
    Ze_Variant component;
    std::unique_ptr<MenuWatch> watch;
};

TEST_F(PopupMenuTest, ChosenItemCallsTheScriptWithObjectIdRowAndCell) {
    // Open, Save, More; into More's submenu, which opens on Small; Large.
    EXPECT_EQ(Track("key down down down right down return\n", {}, component), "a/22/3/4=29;");
    ASSERT_EQ(watch->shown.size(), 2u);
    EXPECT_EQ(watch->shown[0], kShownMenu);
    EXPECT_EQ(watch->shown[1], "Small:21 Large*:22");
}

TEST_F(PopupMenuTest, MenuOpensAtThePointOfTheComponentsWindow) {
    osl::POINT at{5, 5};
    ASSERT_NE(osl::ClientToScreen(window, &at), 0);
    ASSERT_NE(at.x, 5);  // the component does not sit at the screen's corner
    // The first row of the menu lies just below and right of the point.
    const std::string click = "click " + std::to_string(at.x + 20) + " " + std::to_string(at.y + 10) + "\n";
    EXPECT_EQ(Track(click, {}, component), "a/11/3/4=18;");
}

TEST_F(PopupMenuTest, DismissedMenuOrUnknownCallbackCallsNothing) {
    EXPECT_EQ(Track("key escape\n", {}, component), "");
    EXPECT_EQ(Track("key down return\n", {}, component, u"NoSuchFunction"), "");
    EXPECT_EQ(watch->shown, (std::vector<std::string>{kShownMenu, kShownMenu}));
}

TEST_F(PopupMenuTest, EmptyColumnNamesAreAllowed) {
    MenuSource source;
    source.status = u"";
    source.image = u"";
    EXPECT_EQ(Track("key down return\n", source, component), "a/11/3/4=18;");
    ASSERT_EQ(watch->shown.size(), 1u);
    EXPECT_EQ(watch->shown[0], "Open:11 Save:12 More{Small:21 Large:22}");
}

// The input would pick the first item if a menu opened.
TEST_F(PopupMenuTest, MissingDatasetColumnOrComponentShowsAndReportsNothing) {
    struct Case {
        const char* what;
        MenuSource source;
        bool component;
    };
    const Case cases[] = {
        {"dataset", {.dataset = u"nosuch"}, true},
        {"level column", {.level = u"depth"}, true},
        {"id column", {.id = u"cmd"}, true},
        {"text column", {.text = u"label"}, true},
        {"status column", {.status = u"state"}, true},
        {"image column", {.image = u"icon"}, true},
        {"component", {}, false},
    };
    for (const Case& c : cases) {
        const Ze_Variant object = c.component ? component : Ze_Variant(u"a");
        EXPECT_EQ(Track("key down return\n", c.source, object), "") << c.what;
    }
    EXPECT_TRUE(watch->shown.empty());
}

// A dataset without rows has no item to show: no menu opens and the
// input that would pick a first item reaches nothing.
TEST_F(PopupMenuTest, EmptyDatasetShowsNoMenu) {
    MenuSource source;
    source.dataset = u"empty";
    EXPECT_EQ(Track("key down return\n", source, component), "");
    EXPECT_TRUE(watch->shown.empty());
}

}  // namespace
