// The tree view window: creation with the component's style and border,
// the item operations of the build, the map between items and dataset
// rows, colours, styles, and the image lists (one cut from the
// application's image, or the plug-in's own pictures).
#include "tree_window_win32.h"

#include <cstdint>

#include "osl/controls/controls.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"
#include "tree_pictures.h"
#include "tree_view.h"
#include "ze_context.h"

namespace {
// Border codes of the component base.
enum BorderCode : int { kNone = 0, kRaised = 2, kSunken = 3 };
}  // namespace

Ze_TreeViewWin32::~Ze_TreeViewWin32() {
    // The list goes first, while the window can still be told to forget it. Unsubclassing then
    // keeps later messages from reaching an object that is gone.
    ReleaseImageList();
    Unsubclass();
}

osl::HWND Ze_TreeViewWin32::Create(const osl::RECT& rect, osl::HWND parent, int controlId) {
    osl::DWORD style = osl::WS_CHILD | osl::WS_CLIPSIBLINGS | osl::WS_CLIPCHILDREN | osl::WS_TABSTOP |
                       osl::TVS_LINESATROOT | osl::TVS_DISABLEDRAGDROP | osl::TVS_SHOWSELALWAYS;
    if (m_owner->GetEnable() == 0)
        style |= osl::WS_DISABLED;
    if (m_owner->HasButtons() != 0)
        style |= osl::TVS_HASBUTTONS;
    if (m_owner->HasLines() != 0)
        style |= osl::TVS_HASLINES;
    osl::DWORD exStyle = 0;
    // Raised and sunken edges are extended styles. Any code other than 0, 2 and 3, such as 1, gets
    // the plain thin border.
    switch (m_owner->GetBorder()) {
    case kNone: break;
    case kRaised: exStyle = osl::WS_EX_DLGMODALFRAME; break;
    case kSunken: exStyle = osl::WS_EX_CLIENTEDGE; break;
    default: style |= osl::WS_BORDER; break;
    }
    // The common controls must be initialised before the window is made, since that registers the
    // tree view's class.
    if (parent == nullptr || !osl::InitCommonControls())
        return nullptr;
    // A child window takes its id through the menu argument. The rectangle holds edges, so left 10
    // and right 230 give a width of 220.
    m_window = osl::CreateWindowEx(
        exStyle, osl::WC_TREEVIEW, u"", style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
        parent, reinterpret_cast<osl::HMENU>(static_cast<std::intptr_t>(controlId)), nullptr, nullptr);
    if (m_window == nullptr)
        return nullptr;
    // Subclassing follows creation, so messages sent while the control is being made do not reach
    // OnMessage.
    Subclass(m_window);
    return m_window;
}

void Ze_TreeViewWin32::DeleteAllItems() {
    // Emptied before the control deletes its items: any message handled meanwhile gets -1 from
    // GetItemRow instead of a row about to vanish. It also makes the next insertion start again at
    // row 0.
    m_rowItems.clear();
    if (m_window != nullptr)
        osl::SendMessage(m_window, osl::TVM_DELETEITEM, 0, reinterpret_cast<osl::LPARAM>(osl::TVI_ROOT));
}

void Ze_TreeViewWin32::SetRedraw(int on) {
    if (m_window != nullptr)
        osl::SendMessage(m_window, osl::WM_SETREDRAW, on != 0 ? 1 : 0, 0);
}

osl::HTREEITEM Ze_TreeViewWin32::Next(osl::UINT code, osl::HTREEITEM item) {
    if (m_window == nullptr)
        return nullptr;
    return reinterpret_cast<osl::HTREEITEM>(
        osl::SendMessage(m_window, osl::TVM_GETNEXTITEM, code, reinterpret_cast<osl::LPARAM>(item)));
}

osl::HTREEITEM Ze_TreeViewWin32::GetParentItem(osl::HTREEITEM item) {
    return Next(osl::TVGN_PARENT, item);
}

int Ze_TreeViewWin32::HasChildren(osl::HTREEITEM item) {
    osl::TVITEMW read;
    read.mask = osl::TVIF_CHILDREN;
    read.hItem = item;
    // An item the control cannot read counts as having no children.
    if (m_window == nullptr ||
        osl::SendMessage(m_window, osl::TVM_GETITEM, 0, reinterpret_cast<osl::LPARAM>(&read)) == 0)
        return 0;
    return read.cChildren != 0 ? 1 : 0;
}

osl::HTREEITEM Ze_TreeViewWin32::InsertItem(const Ze_WString& text, int image, int selectedImage,
                                            osl::HTREEITEM parent) {
    if (m_window == nullptr)
        return nullptr;
    osl::TVINSERTSTRUCTW insert;
    insert.hParent = parent != nullptr ? parent : osl::TVI_ROOT;
    insert.hInsertAfter = osl::TVI_LAST;
    insert.item.mask = osl::TVIF_TEXT | osl::TVIF_IMAGE | osl::TVIF_SELECTEDIMAGE | osl::TVIF_PARAM;
    // The control copies the text during the call and does not write to it, which is why the const
    // can be cast away.
    insert.item.pszText = const_cast<osl::LPWSTR>(text.IsEmpty() ? u"" : static_cast<const char16_t*>(text));
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    // The size before the push is the new item's row: the first item gets 0, the next 1.
    insert.item.lParam = static_cast<osl::LPARAM>(m_rowItems.size());
    const auto item = reinterpret_cast<osl::HTREEITEM>(
        osl::SendMessage(m_window, osl::TVM_INSERTITEM, 0, reinterpret_cast<osl::LPARAM>(&insert)));
    // A failed insertion adds nothing, so an item's parameter and its index in the vector stay
    // equal, as GetItemRow requires.
    if (item != nullptr)
        m_rowItems.push_back(item);
    return item;
}

void Ze_TreeViewWin32::ExpandAll() {
    if (m_window == nullptr || m_rowItems.empty())
        return;
    // Expanding an item without children does nothing, so the loop need not tell them apart.
    for (const osl::HTREEITEM item : m_rowItems)
        osl::SendMessage(m_window, osl::TVM_EXPAND, osl::TVE_EXPAND, reinterpret_cast<osl::LPARAM>(item));
    osl::SendMessage(m_window, osl::TVM_ENSUREVISIBLE, 0, reinterpret_cast<osl::LPARAM>(m_rowItems.back()));
}

void Ze_TreeViewWin32::SetItemImage(osl::HTREEITEM item, int image, int selectedImage) {
    if (m_window == nullptr)
        return;
    osl::TVITEMW write;
    write.mask = osl::TVIF_IMAGE | osl::TVIF_SELECTEDIMAGE;
    write.hItem = item;
    write.iImage = image;
    write.iSelectedImage = selectedImage;
    osl::SendMessage(m_window, osl::TVM_SETITEM, 0, reinterpret_cast<osl::LPARAM>(&write));
}

int Ze_TreeViewWin32::GetItemRow(osl::HTREEITEM item) {
    if (m_window == nullptr)
        return -1;
    if (item == nullptr)
        item = Next(osl::TVGN_CARET, nullptr);
    osl::TVITEMW read;
    read.mask = osl::TVIF_PARAM;
    read.hItem = item;
    if (item == nullptr || osl::SendMessage(m_window, osl::TVM_GETITEM, 0, reinterpret_cast<osl::LPARAM>(&read)) == 0)
        return -1;
    const osl::LPARAM row = read.lParam;
    // The parameter counts only if the vector holds this very item at that index. With three
    // items, a parameter of 3 or a handle that does not match answers -1.
    if (row < 0 || row >= static_cast<osl::LPARAM>(m_rowItems.size()) ||
        m_rowItems[static_cast<std::size_t>(row)] != item)
        return -1;
    return static_cast<int>(row);
}

void Ze_TreeViewWin32::SelectRow(int row) {
    if (m_window == nullptr || row < 0 || row >= static_cast<int>(m_rowItems.size()))
        return;
    // The current row is set before the message, because the control sends its selection
    // notifications while handling it, and code run from them must already see the new row. A row
    // outside the vector has changed nothing by this point.
    m_owner->SetCurrentRow(row);
    osl::SendMessage(m_window, osl::TVM_SELECTITEM, osl::TVGN_CARET,
                     reinterpret_cast<osl::LPARAM>(m_rowItems[static_cast<std::size_t>(row)]));
}

void Ze_TreeViewWin32::ApplyBackColor(osl::COLORREF color) {
    if (m_window == nullptr)
        return;
    const osl::HDC hdc = osl::GetDC(m_window);
    osl::SetTextColor(hdc, color);
    osl::ReleaseDC(m_window, hdc);
    osl::InvalidateRect(m_window, nullptr, osl::TRUE);
}

void Ze_TreeViewWin32::ApplyTextColor(osl::COLORREF color) {
    ApplyBackColor(color);
}

void Ze_TreeViewWin32::SetStyleBit(osl::DWORD bit, int on) {
    if (m_window == nullptr)
        return;
    const auto style = static_cast<osl::DWORD>(osl::GetWindowLong(m_window, osl::GWL_STYLE));
    // Only the given bit changes; the rest of the style is read and written back as it was.
    osl::SetWindowLong(m_window, osl::GWL_STYLE, static_cast<osl::LONG_PTR>(on != 0 ? style | bit : style & ~bit));
    osl::InvalidateRect(m_window, nullptr, osl::TRUE);
}

void Ze_TreeViewWin32::SetHasLines(int on) {
    SetStyleBit(osl::TVS_HASLINES, on);
}

void Ze_TreeViewWin32::SetHasButtons(int on) {
    SetStyleBit(osl::TVS_HASBUTTONS, on);
}

void Ze_TreeViewWin32::ReleaseImageList() {
    if (m_images == nullptr)
        return;
    // An index of -1 removes all the images.
    osl::ImageList_Remove(m_images, -1);
    // The window may already be destroyed, hence the IsWindow test. The control is cleared only if
    // it still shows this list, so a list set by someone else stays. Detaching comes before the
    // destroy so that the control does not keep a dead handle.
    if (m_window != nullptr && osl::IsWindow(m_window) &&
        reinterpret_cast<osl::HIMAGELIST>(osl::SendMessage(m_window, osl::TVM_GETIMAGELIST, osl::TVSIL_NORMAL, 0)) ==
            m_images)
        osl::SendMessage(m_window, osl::TVM_SETIMAGELIST, osl::TVSIL_NORMAL, 0);
    osl::ImageList_Destroy(m_images);
    m_images = nullptr;
}

void Ze_TreeViewWin32::LoadImageList() {
    const int count = m_owner->InnerImageCount();
    Ze_Context* context = m_owner->GetContext();
    if (count <= 0 || context == nullptr)
        return;
    // The old list goes before the new bitmap is asked for, so if that fails the tree is left
    // without pictures.
    ReleaseImageList();
    const osl::HBITMAP bitmap = context->CreateBitmap(m_owner->ImageId());
    if (bitmap == nullptr)
        return;
    osl::BITMAP info;
    // The pictures lie side by side: a bitmap 96 wide with a count of 6 gives 16 each. A remainder
    // is ignored, so at a width of 100 the last 4 columns are unused. An unreadable bitmap, or one
    // narrower than the count, gives 0 and no list, but is still released below.
    const int width = osl::GetObject(bitmap, sizeof(info), &info) != 0 ? info.bmWidth / count : 0;
    if (width > 0) {
        m_images = osl::ImageList_Create(width, info.bmHeight, 0, 0, 255);
        const osl::HDC source = osl::CreateCompatibleDC(nullptr);
        const osl::HDC target = osl::CreateCompatibleDC(nullptr);
        const osl::HGDIOBJ oldSource = osl::SelectObject(source, bitmap);
        for (int i = 0; i < count && m_images != nullptr; ++i) {
            const osl::HBITMAP copy = osl::CreateBitmap(width, info.bmHeight, 1, 32, nullptr);
            const osl::HGDIOBJ oldTarget = osl::SelectObject(target, copy);
            // Picture i starts at i * width, so with a width of 16 the third one is copied from x
            // = 32.
            osl::BitBlt(target, 0, 0, width, info.bmHeight, source, i * width, 0, osl::SRCCOPY);
            // The copy must leave the device context before the list reads it, as a bitmap still
            // selected there cannot be used reliably. The list takes its own copy of the pixels,
            // so this one is deleted each time round.
            osl::SelectObject(target, oldTarget);
            osl::ImageList_Add(m_images, copy, nullptr);
            osl::DeleteObject(copy);
        }
        // The context's bitmap is deselected too, since it is destroyed at the end and must not be
        // held by a device context then.
        osl::SelectObject(source, oldSource);
        osl::DeleteDC(source);
        osl::DeleteDC(target);
        if (m_window != nullptr)
            osl::SendMessage(m_window, osl::TVM_SETIMAGELIST, osl::TVSIL_NORMAL,
                             reinterpret_cast<osl::LPARAM>(m_images));
    }
    context->DestroyBitmap(bitmap);
}

int Ze_TreeViewWin32::LoadDefaultImages() {
    const osl::HBITMAP pictures = ZeTreeDrawPictures();
    const osl::HIMAGELIST list = osl::ImageList_LoadBitmap(pictures, ze_TreePictureWidth, 1, ze_TreePictureMask);
    // The list has its own copy of the pixels, so the drawn bitmap goes whether or not the list
    // was made.
    osl::DeleteObject(pictures);
    if (list == nullptr)
        return 0;
    // Unlike LoadImageList, the old list is released only once the new one exists, so a failure
    // leaves the present pictures in place.
    ReleaseImageList();
    m_images = list;
    if (m_window != nullptr)
        osl::SendMessage(m_window, osl::TVM_SETIMAGELIST, osl::TVSIL_NORMAL, reinterpret_cast<osl::LPARAM>(list));
    return 1;
}
