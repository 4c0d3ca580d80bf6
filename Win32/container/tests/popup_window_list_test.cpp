// The popup window list: lookup by form id in any case, removal, and
// CloseAll with popups that remove themselves (and a neighbour) while the
// walk runs, through the container's popup lookups.
#include <memory>
#include <string>
#include <vector>

#include "container_support.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"
#include "ze_popupwindowlist.h"

namespace {

constexpr char16_t kFakePopupClass[] = u"ZeFakePopup";

osl::HWND MakePopupWindow() {
    osl::WNDCLASS existing{};
    if (osl::GetClassInfo(nullptr, kFakePopupClass, &existing) == 0) {
        osl::WNDCLASS wc{};
        wc.lpfnWndProc = &osl::DefWindowProc;
        wc.lpszClassName = kFakePopupClass;
        (void)osl::RegisterClass(&wc);
    }
    return osl::CreateWindowEx(0, kFakePopupClass, u"", osl::WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                               nullptr);
}

// A popup stand-in with a real window; destroying it removes it from the
// list, and optionally a second popup with it.
class FakePopup : public Ze_PopupWindow {
public:
    FakePopup(Ze_PopupWindowList& list, Ze_Win32Container* container, std::vector<std::string>& closed,
              std::string name)
        : m_list(list), m_container(container), m_closed(closed), m_name(std::move(name)) {
        m_window = MakePopupWindow();
        (void)m_list.Add(this);
    }
    ~FakePopup() override {
        if (m_window != nullptr)
            (void)osl::DestroyWindow(m_window);
    }
    Ze_Win32Container* GetPopupContainer() const override { return m_container; }
    osl::HWND GetPopupHandle() const override { return m_window; }
    void DestroyPopupWindow() override {
        (void)osl::DestroyWindow(m_window);
        m_window = nullptr;
        m_closed.push_back(m_name);
        (void)m_list.Remove(this);
        if (alsoRemove != nullptr)
            (void)m_list.Remove(alsoRemove);
    }
    void LeaveList() override { leftList = true; }
    bool leftList = false;
    FakePopup* alsoRemove = nullptr;

private:
    Ze_PopupWindowList& m_list;
    Ze_Win32Container* m_container;
    std::vector<std::string>& m_closed;
    std::string m_name;
    osl::HWND m_window = nullptr;
};

class PopupWindowListTest : public Win32ContainerTest {
protected:
    // A popup container whose form id is id.
    Ze_Win32Container& PopupContainer(const char16_t* id) {
        auto made = std::make_unique<Ze_Win32Container>(shell);
        made->SetId(id);
        made->SetPopupFlag(1);
        containers.push_back(std::move(made));
        return *containers.back();
    }
    std::vector<std::unique_ptr<Ze_Win32Container>> containers;
    std::vector<std::string> closed;
};

TEST_F(PopupWindowListTest, FindsByFormIdInAnyCaseAndRemovesOnlyWhatItHolds) {
    Ze_PopupWindowList& list = container.GetPopupList();
    FakePopup orders(list, &PopupContainer(u"Orders"), closed, "orders");
    FakePopup bare(list, nullptr, closed, "bare");
    EXPECT_EQ(container.FindPopupVarType(u"ORDERS"), 64);
    EXPECT_EQ(container.FindPopupContext(u"orders"), static_cast<Ze_ExprContext*>(containers[0].get()));
    EXPECT_EQ(container.FindPopupVarType(u"missing"), 1000);
    EXPECT_EQ(container.FindPopupContext(u"missing"), nullptr);
    // A popup without a container answers only to the empty name.
    EXPECT_EQ(list.FindByName(u""), &bare);

    FakePopup stranger(*std::make_unique<Ze_PopupWindowList>(), nullptr, closed, "stranger");
    EXPECT_EQ(list.Remove(&stranger), 0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Remove(&orders), 1);
    EXPECT_EQ(list.GetItem(0), &bare);
    EXPECT_EQ(list.GetItem(1), nullptr);
    EXPECT_EQ(list.Remove(&bare), 1);
    EXPECT_EQ(Ze_PopupWindowList().Remove(&bare), 0);
}

// Every popup CloseAll takes out lets go of the list first: one whose end
// waits for its script outlives the list, which goes with its opener.
TEST_F(PopupWindowListTest, CloseAllDestroysFromTheLastWhilePopupsRemoveThemselves) {
    Ze_PopupWindowList list;
    FakePopup first(list, nullptr, closed, "first");
    FakePopup second(list, nullptr, closed, "second");
    FakePopup third(list, nullptr, closed, "third");
    FakePopup gone(list, nullptr, closed, "gone");
    (void)osl::DestroyWindow(gone.GetPopupHandle());
    // The third takes the second with it, as a popup may end its own.
    third.alsoRemove = &second;
    list.CloseAll();
    EXPECT_EQ(closed, (std::vector<std::string>{"third", "first"}));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(first.leftList && third.leftList && gone.leftList);
    EXPECT_FALSE(second.leftList) << "the second had gone with the third";
    list.CloseAll();
    EXPECT_EQ(closed.size(), 2u);
}

}  // namespace
