// What the tree view tests share: a form whose window hands notifications
// back to their controls, a dataset "ds" with the columns text, level,
// img, exp and col whose rows a test fills from a list of levels, a
// dataset component that can refuse row moves, and readers of the tree
// as the control holds it.
#pragma once

#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "control_form_test_support.h"
#include "osl/controls/treeview.h"
#include "tree_view.h"
#include "ze_dataset.h"

namespace tree_testing {

// A dataset component that refuses every row move while `refuse` is set.
class RefusingDatasetComp : public control_testing::ViewDatasetComp {
public:
    using ViewDatasetComp::ViewDatasetComp;
    int CanRowPosChange(int oldRow, int newRow) override {
        return refuse ? 0 : ViewDatasetComp::CanRowPosChange(oldRow, newRow);
    }
    bool refuse = false;
};

using AttributePairs = std::vector<std::pair<const char16_t*, const char16_t*>>;

// The attributes of a tree over every column of "ds".
inline AttributePairs FullTree() {
    return {{u"BindDataset", u"ds"}, {u"TEXTColumn", u"text"}, {u"LevelColumn", u"level"}};
}

class TreeTest : public control_testing::ControlFormTest {
protected:
    void SetUp() override {
        ControlFormTest::SetUp();
        osl::SetWindowLongPtr(context.window, osl::GWL_WNDPROC, osl::ProcToLong(&NotifyReflectingProc));
        for (const char16_t* column : {u"text", u"level", u"img", u"exp", u"col"})
            data.AddColumn(column, ZE_COL_STRING, 0, 1);
        context.dataset = &datasetComp;
    }
    void TearDown() override {
        if (tree)
            (void)tree->SuperDestroyComponent();
        tree.reset();
        ControlFormTest::TearDown();
    }
    static osl::LRESULT NotifyReflectingProc(osl::HWND hwnd, osl::UINT message, osl::WPARAM wParam,
                                             osl::LPARAM lParam) {
        if (message == osl::WM_NOTIFY && lParam != 0)
            return osl::SendMessage(reinterpret_cast<const osl::NMHDR*>(lParam)->hwndFrom, message + osl::OCM__BASE,
                                    wParam, lParam);
        return ReflectingProc(hwnd, message, wParam, lParam);
    }
    // Rows "r0", "r1", ... with the given levels; the current row is 0.
    void FillLevels(const std::vector<int>& levels) {
        for (int level : levels) {
            const int row = data.AppendRow(0);
            data.SetColumn(row, u"text", Ze_WString(u"r") + Ze_WString::FromInteger(row));
            data.SetColumn(row, u"level", Ze_WString::FromInteger(level));
            data.SetColumn(row, u"img", Ze_WString::FromInteger(10 + row));
            data.SetColumn(row, u"exp", Ze_WString::FromInteger(20 + row));
            data.SetColumn(row, u"col", Ze_WString::FromInteger(30 + row));
        }
        (void)datasetComp.SetRowPosition(0);
    }
    Ze_Result MakeTree(const AttributePairs& attrs) {
        if (tree)
            (void)tree->SuperDestroyComponent();
        tree = std::make_unique<Ze_TreeView>();
        Ze_NamedStrList list = Attributes({{u"Left", u"0"}, {u"Top", u"0"}, {u"Width", u"200"}, {u"Height", u"180"}});
        for (const auto& [name, value] : attrs)
            list.AddStr(Ze_WString(name), Ze_WString(value), 0);
        (void)tree->InitObject(&context);
        Ze_Result result = tree->SuperCreateComponent(u"tree", &list, nullptr, 12, 0);
        context.events.clear();
        return result;
    }
    osl::HWND Window() const { return static_cast<osl::HWND>(const_cast<void*>(tree->GetHandle())); }
    osl::HTREEITEM Next(osl::UINT code, osl::HTREEITEM from) const {
        return reinterpret_cast<osl::HTREEITEM>(
            osl::SendMessage(Window(), osl::TVM_GETNEXTITEM, code, reinterpret_cast<osl::LPARAM>(from)));
    }
    osl::TVITEMW Item(osl::HTREEITEM item) const {
        static char16_t buffer[64];
        osl::TVITEMW read;
        read.mask = osl::TVIF_TEXT | osl::TVIF_IMAGE | osl::TVIF_STATE;
        read.hItem = item;
        read.pszText = buffer;
        read.cchTextMax = 64;
        osl::SendMessage(Window(), osl::TVM_GETITEM, 0, reinterpret_cast<osl::LPARAM>(&read));
        return read;
    }
    std::string Text(osl::HTREEITEM item) const { return Utf8(Ze_WString(Item(item).pszText)); }
    // The items in pre-order, each as "-" per level and its text.
    std::vector<std::string> Outline() const {
        std::vector<std::string> out;
        int depth = 0;
        for (osl::HTREEITEM at = Next(osl::TVGN_ROOT, nullptr); at != nullptr;) {
            out.push_back(std::string(static_cast<std::size_t>(depth), '-') + Text(at));
            if (osl::HTREEITEM child = Next(osl::TVGN_CHILD, at)) {
                at = child;
                ++depth;
                continue;
            }
            while (at != nullptr && Next(osl::TVGN_NEXT, at) == nullptr) {
                at = Next(osl::TVGN_PARENT, at);
                --depth;
            }
            if (at != nullptr)
                at = Next(osl::TVGN_NEXT, at);
        }
        return out;
    }
    // The item of a text, searched in pre-order.
    osl::HTREEITEM Find(const std::string& text) const {
        osl::HTREEITEM at = Next(osl::TVGN_ROOT, nullptr);
        std::vector<osl::HTREEITEM> stack;
        while (at != nullptr) {
            if (Text(at) == text)
                return at;
            if (osl::HTREEITEM child = Next(osl::TVGN_CHILD, at)) {
                if (osl::HTREEITEM sibling = Next(osl::TVGN_NEXT, at))
                    stack.push_back(sibling);
                at = child;
            } else if (osl::HTREEITEM sibling = Next(osl::TVGN_NEXT, at)) {
                at = sibling;
            } else if (!stack.empty()) {
                at = stack.back();
                stack.pop_back();
            } else {
                at = nullptr;
            }
        }
        return nullptr;
    }
    // How many items are on the rows the control shows (every ancestor
    // open), scrolled into view or not.
    int ShownRows() const {
        int shown = 0;
        for (osl::HTREEITEM at = Next(osl::TVGN_ROOT, nullptr); at != nullptr;) {
            osl::RECT rect;
            shown += osl::TreeView_GetItemRect(Window(), at, &rect, osl::FALSE) ? 1 : 0;
            osl::HTREEITEM next = Next(osl::TVGN_CHILD, at);
            for (osl::HTREEITEM up = at; next == nullptr && up != nullptr; up = Next(osl::TVGN_PARENT, up))
                next = Next(osl::TVGN_NEXT, up);
            at = next;
        }
        return shown;
    }
    std::string SelectedText() const {
        const osl::HTREEITEM selected = Next(osl::TVGN_CARET, nullptr);
        return selected != nullptr ? Text(selected) : std::string();
    }
    // A point on the label of an item.
    osl::LPARAM OnLabel(osl::HTREEITEM item) const {
        osl::RECT rect;
        EXPECT_TRUE(osl::TreeView_GetItemRect(Window(), item, &rect, osl::TRUE));
        return osl::MAKELPARAM(rect.left + 3, (rect.top + rect.bottom) / 2);
    }

    Ze_Dataset data;
    RefusingDatasetComp datasetComp{&data};
    std::unique_ptr<Ze_TreeView> tree;
};

}  // namespace tree_testing
