// The tree view: items appended under parents and walked back, deletion of
// a subtree, expansion by message (silent) and by taps and keys (told to
// the parent), hit testing of the parts of a row, the selection following
// keys over the rows shown, the count of the items the control steps
// over, and image lists cut from one bitmap and counted while the process
// holds them.
#include <cstdint>
#include <string>
#include <vector>

#include "control_test_support.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/keys.h"
#include "osl/ui/styles.h"

namespace osl {
namespace {

// Drives a tree view through its messages and checks the answers, the parent's notifications and
// the resulting selection; separate tests do the like for image lists through their functions. The
// fixture puts a recording procedure on the parent and then makes a new tree, so what the tree
// tells its parent ends up in g_notes. Small helpers wrap single messages, and Outline combines
// them to turn the whole tree into a list of texts. A test that counts notes needs g_notes empty
// beforehand, which SetUp sees to at the start and the test itself between two phases.
constexpr int kId = 1030;

struct Note {
    UINT code;
    // For expansion notes this is TVE_EXPAND or TVE_COLLAPSE, which tells opening from closing
    // under the same code.
    UINT action;
    // Taken from itemNew, so for a selection change it is the item that becomes selected, not the
    // one left.
    HTREEITEM item;
};
// Kept outside the fixture because the window procedure is a plain function with no test object to
// reach.
std::vector<Note> g_notes;

LRESULT RecordingParent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY && lParam != 0) {
        // Fits notifications that carry an NMTREEVIEWW, as the expansion and selection ones
        // checked here do.
        const auto* note = reinterpret_cast<const NMTREEVIEWW*>(lParam);
        g_notes.push_back({note->hdr.code, note->action, note->itemNew.hItem});
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class TreeView : public testing::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // Needs the parent made by the base SetUp, and comes before the tree is created so that
        // the tree never talks to the old procedure.
        SetWindowLongPtr(parent_, GWL_WNDPROC, ProcToLong(&RecordingParent));
        g_notes.clear();
        tree = Make(WC_TREEVIEW, u"", TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 0, 0, 200,
                    160, kId);
    }
    HTREEITEM Add(HTREEITEM parent, const char16_t* text, HTREEITEM after = TVI_LAST) {
        TVINSERTSTRUCTW insert;
        insert.hParent = parent;
        insert.hInsertAfter = after;
        insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        insert.item.pszText = const_cast<LPWSTR>(text);
        // The answer is the new item's handle, or null when the insertion is refused, as under a
        // parent that was deleted.
        return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert)));
    }
    HTREEITEM Next(UINT code, HTREEITEM from) {
        return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(from)));
    }
    std::u16string Text(HTREEITEM item) {
        char16_t buffer[64] = {};
        TVITEMW read;
        read.mask = TVIF_TEXT;
        read.hItem = item;
        read.pszText = buffer;
        read.cchTextMax = 64;
        // A refused handle gives "?", which keeps it apart from an item whose text is empty.
        return SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&read)) ? std::u16string(buffer) : u"?";
    }
    // The texts in pre-order, each with "-" per level.
    std::vector<std::u16string> Outline() {
        std::vector<std::u16string> out;
        HTREEITEM at = Next(TVGN_ROOT, nullptr);
        int depth = 0;
        while (at != nullptr) {
            out.push_back(std::u16string(static_cast<std::size_t>(depth), u'-') + Text(at));
            // Children come before siblings, which makes the order pre-order and raises the depth
            // by one for each level entered.
            if (HTREEITEM child = Next(TVGN_CHILD, at)) {
                at = child;
                ++depth;
                continue;
            }
            // Climbs until some ancestor has a next sibling. After "--a1x" at depth 2, which has
            // none, it goes up to a1 at depth 1, whose sibling a2 is next. From the last top-level
            // item the parent is null, which ends both loops.
            while (at != nullptr && Next(TVGN_NEXT, at) == nullptr) {
                at = Next(TVGN_PARENT, at);
                --depth;
            }
            if (at != nullptr)
                at = Next(TVGN_NEXT, at);
        }
        return out;
    }
    bool Expanded(HTREEITEM item) {
        TVITEMW read;
        read.mask = TVIF_STATE;
        read.hItem = item;
        SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&read));
        return (read.state & TVIS_EXPANDED) != 0;
    }
    HTREEITEM Selected() { return Next(TVGN_CARET, nullptr); }
    RECT Label(HTREEITEM item) {
        RECT rect;
        // TRUE asks for the rectangle of the text alone, not of the whole row; the tests find the
        // button and the space to the right from its edges.
        EXPECT_TRUE(TreeView_GetItemRect(tree, item, &rect, TRUE));
        return rect;
    }

    HWND tree = nullptr;
};

TEST_F(TreeView, ItemsAreAppendedUnderTheirParentsAndDeletedWithTheirDescendants) {
    HTREEITEM a = Add(TVI_ROOT, u"a");
    HTREEITEM a1 = Add(a, u"a1");
    Add(a1, u"a1x");
    Add(a, u"a2");
    Add(TVI_ROOT, u"b");
    // Inserted last of all, yet TVI_FIRST puts it ahead of a1 in the outline below.
    Add(a, u"a0", TVI_FIRST);
    EXPECT_EQ(Outline(), (std::vector<std::u16string>{u"a", u"-a0", u"-a1", u"--a1x", u"-a2", u"b"}));
    EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 6);
    TVITEMW children;
    children.mask = TVIF_CHILDREN;
    children.hItem = a1;
    SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&children));
    EXPECT_EQ(children.cChildren, 1);

    // Takes a1x along with a1, so the count falls from 6 to 4.
    EXPECT_TRUE(SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(a1)));
    EXPECT_EQ(Outline(), (std::vector<std::u16string>{u"a", u"-a0", u"-a2", u"b"}));
    EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 4);
    // A deleted item's handle is refused, not followed.
    EXPECT_EQ(Text(a1), u"?");
    EXPECT_EQ(Add(a1, u"orphan"), nullptr);
    // TVI_ROOT in place of an item handle deletes every item.
    SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    EXPECT_TRUE(Outline().empty());
    EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 0);
}

TEST_F(TreeView, ExpandingByMessageIsSilentAndByUserIsTold) {
    HTREEITEM a = Add(TVI_ROOT, u"a");
    HTREEITEM a1 = Add(a, u"a1");
    HTREEITEM b = Add(TVI_ROOT, u"b");
    // b has no children, so there is nothing to open and the answer is false.
    EXPECT_FALSE(SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(b)));
    EXPECT_TRUE(SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(a)));
    EXPECT_TRUE(Expanded(a));
    // Selects an item inside a, so that the collapse below has a selection to move.
    SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a1));
    SendMessage(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(a));
    // Collapsing over the selection moves it to the collapsed item.
    EXPECT_EQ(Selected(), a);
    // Covers the selection as well: neither the select message nor the move forced by the collapse
    // was told to the parent.
    EXPECT_TRUE(g_notes.empty());

    // Right opens the selected item, Right again goes to its child, Left
    // goes back to the parent and Left once more closes it.
    for (int key : {VK_RIGHT, VK_RIGHT, VK_LEFT, VK_LEFT})
        SendMessage(tree, WM_KEYDOWN, static_cast<WPARAM>(key), 0);
    // One note for each key, in order: a opened, a1 selected, a selected, a closed. The assert
    // stops the test before the indexing below could run past the end.
    ASSERT_EQ(g_notes.size(), 4u);
    EXPECT_EQ(g_notes[0].code, TVN_ITEMEXPANDEDW);
    EXPECT_EQ(g_notes[0].action, TVE_EXPAND);
    EXPECT_EQ(g_notes[1].code, TVN_SELCHANGEDW);
    EXPECT_EQ(g_notes[1].item, a1);
    EXPECT_EQ(g_notes[2].item, a);
    EXPECT_EQ(g_notes[3].code, TVN_ITEMEXPANDEDW);
    EXPECT_EQ(g_notes[3].action, TVE_COLLAPSE);
    EXPECT_FALSE(Expanded(a));

    // A tap on the button toggles and tells.
    g_notes.clear();
    const RECT label = Label(a);
    const int indent = static_cast<int>(SendMessage(tree, TVM_GETINDENT, 0, 0));
    TVHITTESTINFO hit;
    // Aims at the middle of the indent column left of the label, with 2 pixels of distance from
    // the text. Working from the measured label and indent keeps the point right if the font or
    // indent changes.
    hit.pt = POINT{label.left - 2 - indent / 2, (label.top + label.bottom) / 2};
    SendMessage(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    EXPECT_EQ(hit.flags, TVHT_ONITEMBUTTON);
    EXPECT_EQ(hit.hItem, a);
    // The press alone toggles; no release is sent. The keys above left a closed, so the single
    // note must be an opening.
    SendMessage(tree, WM_LBUTTONDOWN, 0, At(hit.pt.x, hit.pt.y));
    ASSERT_EQ(g_notes.size(), 1u);
    EXPECT_EQ(g_notes[0].action, TVE_EXPAND);
}

TEST_F(TreeView, HitTestingNamesThePartsOfARow) {
    HTREEITEM a = Add(TVI_ROOT, u"alpha");
    Add(a, u"child");
    SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(a));
    const RECT label = Label(a);
    struct Case {
        int x;
        int y;
        UINT flags;
    };
    const int middle = (label.top + label.bottom) / 2;
    // The x values are offsets from the measured label, so they do not depend on the text's width.
    // The last point, at y 150 in a tree 160 high, lies below the two rows.
    const Case cases[] = {
        {label.left + 2, middle, TVHT_ONITEMLABEL},
        {label.right + 5, middle, TVHT_ONITEMRIGHT},
        {label.left - 12, middle, TVHT_ONITEMBUTTON},
        {5, 150, TVHT_NOWHERE},
    };
    for (const Case& c : cases) {
        TVHITTESTINFO hit;
        hit.pt = POINT{c.x, c.y};
        SendMessage(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        EXPECT_EQ(hit.flags, c.flags) << c.x << "," << c.y;
    }
}

TEST_F(TreeView, KeysMoveTheSelectionOverTheRowsShown) {
    HTREEITEM a = Add(TVI_ROOT, u"a");
    HTREEITEM a1 = Add(a, u"a1");
    HTREEITEM b = Add(TVI_ROOT, u"b");
    HTREEITEM b1 = Add(b, u"b1");
    // Bringing b1 into view has to open its parent b, and it must leave a as it is.
    SendMessage(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(b1));
    SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a));
    struct Step {
        int key;
        HTREEITEM selected;
    };
    // a stays collapsed, so Down skips a1; b was opened by the ensure.
    const Step steps[] = {{VK_DOWN, b}, {VK_DOWN, b1}, {VK_DOWN, b1}, {VK_HOME, a}, {VK_END, b1}, {VK_UP, b}};
    // Each step starts from the selection the one before left. The second Down from b1 finds no
    // further row and stays there.
    for (const Step& step : steps) {
        SendMessage(tree, WM_KEYDOWN, static_cast<WPARAM>(step.key), 0);
        EXPECT_EQ(Selected(), step.selected) << step.key;
    }
    // Passing over a, and landing on it with Home, must not open it.
    EXPECT_FALSE(Expanded(a));
    // Shows that a1 does exist, so Down skipped it because its row is hidden and not because it is
    // missing.
    EXPECT_NE(a1, nullptr);
}

// The control counts the items it steps over: each item on a row when the
// rows are laid out again, each ancestor of an item brought into view.
TEST_F(TreeView, TheItemsTheControlStepsOverAreCounted) {
    HTREEITEM a = Add(TVI_ROOT, u"a");
    HTREEITEM a1 = Add(a, u"a1");
    HTREEITEM a1x = Add(a1, u"a1x");
    Add(a, u"a2");
    Add(TVI_ROOT, u"b");
    struct Step {
        const char* what;
        UINT message;
        WPARAM wParam;
        HTREEITEM item;
        // The growth of the counter caused by this step alone, not its total.
        std::int64_t walked;
    };
    // The order matters, because each step relies on the rows the earlier ones left. The second
    // opens a1, so it counts the ancestors a1 and a, then the rows a, a1, a1x, a2 and b: 2 + 5 =
    // 7. Repeated, it changes no row and counts just the 2 ancestors.
    const Step steps[] = {
        {"opening a lays out a, a1, a2 and b", TVM_EXPAND, TVE_EXPAND, a, 4},
        {"a1x: its two ancestors, then five rows", TVM_ENSUREVISIBLE, 0, a1x, 2 + 5},
        {"the rows stand: only the ancestors", TVM_ENSUREVISIBLE, 0, a1x, 2},
        {"nothing to open", TVM_EXPAND, TVE_EXPAND, a, 0},
    };
    for (const Step& step : steps) {
        // Read anew before each step, so that neither the insertions nor earlier steps enter the
        // difference.
        const std::int64_t before = TreeView_GetWalkedItems(tree);
        SendMessage(tree, step.message, step.wParam, reinterpret_cast<LPARAM>(step.item));
        EXPECT_EQ(TreeView_GetWalkedItems(tree) - before, step.walked) << step.what;
    }
    // A window of another class answers -1, which cannot be confused with a tree that has walked 0
    // items.
    EXPECT_EQ(TreeView_GetWalkedItems(parent_), -1) << "no tree view";
}

TEST(ImageList, BitmapsAreCutIntoWholeStripsEmptiedAndFreed) {
    HDC screen = CreateCompatibleDC(nullptr);
    struct Case {
        int width;
        int cx;
        int images;
    };
    // The count covers the whole process, so the checks compare against this starting value
    // instead of zero.
    const int live = ImageList_GetLiveCount();
    // Only whole strips count: 48 / 16 gives 3, 50 / 16 also gives 3 with 2 columns left over, and
    // 15 / 16 gives none, in which case adding answers -1.
    for (const Case& c : {Case{48, 16, 3}, Case{50, 16, 3}, Case{15, 16, 0}}) {
        HBITMAP bitmap = CreateBitmap(c.width, 17, 1, 32, nullptr);
        HIMAGELIST list = ImageList_Create(c.cx, 17, 0, 0, 255);
        const int first = ImageList_Add(list, bitmap, nullptr);
        EXPECT_EQ(first, c.images > 0 ? 0 : -1);
        EXPECT_EQ(ImageList_GetImageCount(list), c.images);
        // The index -1 removes all images but keeps the list itself alive.
        EXPECT_TRUE(ImageList_Remove(list, -1));
        EXPECT_EQ(ImageList_GetImageCount(list), 0);
        EXPECT_EQ(ImageList_GetLiveCount(), live + 1) << "an emptied list is still held";
        EXPECT_TRUE(ImageList_Destroy(list));
        EXPECT_EQ(ImageList_GetLiveCount(), live);
        // The bitmap remains the test's own to delete, even though its pictures were added to a
        // list.
        DeleteObject(bitmap);
    }
    HBITMAP narrow = CreateBitmap(10, 17, 1, 32, nullptr);
    // A bitmap 10 wide holds no whole picture of 16, so loading fails and must leave no half-made
    // list behind in the count.
    EXPECT_EQ(ImageList_LoadBitmap(narrow, 16, 1, 0), nullptr);
    EXPECT_EQ(ImageList_GetLiveCount(), live) << "a list that could not be loaded is not held";
    DeleteObject(narrow);
    DeleteDC(screen);
}

TEST(ImageList, MaskedPicturesLeaveOutTheirMaskColour) {
    HDC target = CreateCompatibleDC(nullptr);
    HBITMAP canvas = CreateBitmap(16, 16, 1, 32, nullptr);
    // The former bitmap is kept so it can be put back at the end, before canvas is deleted.
    HGDIOBJ old = SelectObject(target, canvas);
    RECT all{0, 0, 16, 16};
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(target, &all, green);

    HBITMAP picture = CreateBitmap(32, 16, 1, 32, nullptr);
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ oldPicture = SelectObject(source, picture);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT whole{0, 0, 32, 16};
    // Columns 20 to 23 fall into the second picture of 16, where they become 4 to 7. Drawn at the
    // origin, that picture is red at (5, 5) and mask white at (1, 1).
    RECT dot{20, 4, 24, 8};
    FillRect(source, &whole, white);
    FillRect(source, &dot, red);
    // Takes the picture out of this DC before the image list reads it, since a bitmap can be
    // selected into only one memory DC at a time.
    SelectObject(source, oldPicture);
    DeleteDC(source);

    HIMAGELIST list = ImageList_LoadBitmap(picture, 16, 1, RGB(255, 255, 255));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    EXPECT_TRUE(ImageList_Draw(list, 1, target, 0, 0, ILD_NORMAL));
    // The two pictures have the indexes 0 and 1, so 2 is the first one out of range.
    EXPECT_FALSE(ImageList_Draw(list, 2, target, 0, 0, ILD_NORMAL));
    // White is the mask colour here, so the green painted beforehand has to show through.
    EXPECT_EQ(GetPixel(target, 1, 1), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(target, 5, 5), RGB(255, 0, 0));
    ImageList_Destroy(list);
    for (HBRUSH brush : {green, white, red})
        DeleteObject(brush);
    DeleteObject(picture);
    SelectObject(target, old);
    DeleteObject(canvas);
    DeleteDC(target);
}

}  // namespace
}  // namespace osl
