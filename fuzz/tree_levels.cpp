// Random levels through the tree view's build: each input byte is one
// row's level (small levels mostly, with negative ones and the ends of
// the int range mixed in). Whatever the levels, the build must not fail or
// crash, the control must hold one item per row, and the n-th item of a
// pre-order walk must be row n.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tree_host.h"

namespace {

constexpr std::size_t kMaxRows = 1500;

int LevelOf(std::uint8_t byte) {
    switch (byte) {
    case 0xFF: return INT_MAX;
    case 0xFE: return INT_MIN;
    case 0xFD: return 1 << 20;
    case 0xFC: return -(1 << 20);
    default: return static_cast<int>(byte % 10) - 2;
    }
}

osl::HTREEITEM Next(osl::HWND tree, osl::UINT code, osl::HTREEITEM from) {
    return reinterpret_cast<osl::HTREEITEM>(
        osl::SendMessage(tree, osl::TVM_GETNEXTITEM, code, reinterpret_cast<osl::LPARAM>(from)));
}

int TextOf(osl::HWND tree, osl::HTREEITEM item) {
    char16_t buffer[16] = {};
    osl::TVITEMW read;
    read.mask = osl::TVIF_TEXT;
    read.hItem = item;
    read.pszText = buffer;
    read.cchTextMax = 16;
    osl::SendMessage(tree, osl::TVM_GETITEM, 0, reinterpret_cast<osl::LPARAM>(&read));
    return Ze_Variant(Ze_WString(buffer)).ToInteger();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    tree_host::TreeHost host;
    std::vector<int> levels;
    for (std::size_t i = 0; i < size && i < kMaxRows; ++i)
        levels.push_back(LevelOf(bytes[i]));
    if (host.Make(levels).GetLastCode() < 0)
        std::abort();
    const osl::HWND tree = host.Window();
    if (osl::SendMessage(tree, osl::TVM_GETCOUNT, 0, 0) != static_cast<osl::LRESULT>(levels.size()))
        std::abort();
    // Pre-order: first child, else the next sibling of the nearest item
    // that has one.
    int row = 0;
    for (osl::HTREEITEM at = Next(tree, osl::TVGN_ROOT, nullptr); at != nullptr; ++row) {
        if (TextOf(tree, at) != row)
            std::abort();
        osl::HTREEITEM next = Next(tree, osl::TVGN_CHILD, at);
        for (osl::HTREEITEM up = at; next == nullptr && up != nullptr; up = Next(tree, osl::TVGN_PARENT, up))
            next = Next(tree, osl::TVGN_NEXT, up);
        at = next;
    }
    if (row != static_cast<int>(levels.size()))
        std::abort();
    // The selection follows the last row both ways.
    if (!levels.empty()) {
        (void)host.tree->OnRowPosChanged(u"ds", 0, static_cast<int>(levels.size()) - 1);
        if (host.tree->Window()->GetItemRow(nullptr) != static_cast<int>(levels.size()) - 1)
            std::abort();
    }
    return 0;
}
