// The form runner's menu bar: built from a form's Menu element, its
// commands answered with the urls of their items.
#include "run_menu.h"

#include "osl/ui/menu.h"

namespace ze_formrun {
namespace {

// Builds a menu bar from a form's Menu element and turns command ids back into urls. Show looks
// for Window and then for Menu directly beneath it, copies that element and has the handler fill
// the bar from the copy; UrlOfCommand asks the same handler for the item.
bool IsElementNamed(const Ze_DOMElement* node, const char16_t* tag) {
    return node != nullptr && (node->type == ZE_DOM_ELEMENT || node->type == ZE_DOM_EMPTY_ELEMENT) &&
           node->tag.CompareNoCase(tag) == 0;
}

const Ze_DOMElement* FindChild(const Ze_DOMElemList& nodes, const char16_t* tag) {
    for (int i = 0; i < nodes.Count(); ++i) {
        if (IsElementNamed(nodes.GetItem(i), tag))
            return nodes.GetItem(i);
    }
    return nullptr;
}

}  // namespace

RunMenu::~RunMenu() {
    // The bar leaves the window before it is destroyed, so the window is not left holding a dead
    // menu.
    if (m_window != nullptr)
        (void)osl::SetMenu(m_window, nullptr);
    (void)m_bar.DestroyMenu();
    m_handler.Clear();
}

void RunMenu::Show(osl::HWND window, const Ze_DOMElemList& document) {
    if (m_window != nullptr)
        return;
    const Ze_DOMElement* form = FindChild(document, u"Window");
    const Ze_DOMElement* menu = form != nullptr ? FindChild(form->children, u"Menu") : nullptr;
    if (menu == nullptr || menu->IsHaveChild() == 0)
        return;
    // A copy is needed because the bar outlives the form whose document this is.
    m_definition = *menu;
    if (m_bar.CreateMenu() != 1)
        return;
    m_handler.Init(&m_definition.children);
    (void)m_handler.MakeMenu(&m_bar);
    if (osl::SetMenu(window, m_bar.GetHMenu()))
        m_window = window;
}

Ze_WString RunMenu::UrlOfCommand(int commandId) const {
    const int position = m_handler.GetItemPosition(commandId);
    // An unknown id gives a negative position and a disabled item does not return 1; both end as
    // an empty url.
    if (position < 0 || m_handler.DoUpdateSelect(position) != 1)
        return Ze_WString();
    const char16_t* url = m_handler.DoSelect(position);
    return url != nullptr ? Ze_WString(url) : Ze_WString();
}

}  // namespace ze_formrun
