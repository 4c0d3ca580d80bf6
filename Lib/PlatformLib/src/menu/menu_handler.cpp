// Ze_MenuHandler: building menus from a definition and answering the
// questions of menu commands from the records kept while building.
#include <memory>

#include "menu/menu_definition.h"
#include "ze_menuhandler.h"

using menu_detail::Attribute;
using menu_detail::IsEnabled;

namespace {

// The entries of the "Tool" popup in order; a null text is a separator.
struct ToolEntry {
    const char16_t* text;
    int commandId;
};
constexpr ToolEntry kToolEntries[] = {
    {u"About", ZE_MENU_CMD_ABOUT},   {nullptr, 0}, {u"Disconnect", ZE_MENU_CMD_DISCONNECT}, {nullptr, 0},
    {u"Update", ZE_MENU_CMD_UPDATE},
};

// With MF_POPUP the menu call expects the submenu's handle in the parameter that otherwise carries
// the command id.
osl::UINT_PTR PopupArgument(const Ze_Menu& popup) {
    return reinterpret_cast<osl::UINT_PTR>(popup.GetHMenu());
}

}  // namespace

Ze_MenuHandler::Ze_MenuHandler() = default;

Ze_MenuHandler::~Ze_MenuHandler() {
    Clear();
}

// The handler owns the popup through a unique_ptr, so the returned pointer stays good while nested
// calls add more popups, until Clear.
Ze_Menu* Ze_MenuHandler::NewPopup() {
    m_popups.push_back(std::make_unique<Ze_Menu>());
    Ze_Menu* popup = m_popups.back().get();
    popup->CreatePopupMenu();
    return popup;
}

// Null elements mean the handler's own definition. The counter starts at 0 in each call, so the
// first command gets ZE_MENU_CMD_BASE + 1.
int Ze_MenuHandler::MakeMenu(Ze_Menu* menu, const Ze_DOMElemList* elements) {
    int counter = 0;
    return AppendMenuW(menu, elements != nullptr ? elements : m_definition, counter);
}

// Walks the definition depth first, with one counter shared by all levels so that ids do not
// repeat within a build. Command A, a popup of B and C, then D get BASE + 1, 2, 3 and 4; the popup
// itself takes no number. With a null menu nothing is shown, but the records and numbers come out
// the same.
int Ze_MenuHandler::AppendMenuW(Ze_Menu* menu, const Ze_DOMElemList* elements, int& counter) {
    if (elements == nullptr)
        return 1;
    for (int i = 0; i < elements->Count(); ++i) {
        const Ze_DOMElement* element = elements->GetItem(i);
        if (element == nullptr || !menu_detail::IsElement(*element))
            continue;
        // Ends this level only; after a nested list the caller goes on with the popup's next
        // sibling.
        if (!menu_detail::IsItem(*element))
            break;
        const char16_t* caption = Attribute(*element, u"Text");
        if (menu_detail::HasChildElements(*element)) {
            Ze_Menu* popup = menu != nullptr ? NewPopup() : nullptr;
            AppendMenuW(popup, &element->children, counter);
            if (menu != nullptr)
                menu->AppendMenuW(osl::MF_POPUP, PopupArgument(*popup), caption);
        } else if (menu_detail::IsSeparatorCaption(caption)) {
            if (menu != nullptr)
                menu->AppendMenuW(osl::MF_SEPARATOR, 0, nullptr);
        } else {
            ++counter;
            const int commandId = ZE_MENU_CMD_BASE + counter;
            // The record refers to the element instead of copying its attributes, so the
            // definition must outlive the records.
            m_items.Add(Ze_MenuItem(commandId, element));
            if (menu != nullptr)
                menu->AppendMenuW(osl::MF_STRING, static_cast<osl::UINT_PTR>(commandId), caption);
        }
    }
    return 1;
}

// The popup's entries carry fixed command ids and get no record in m_items, so the position-based
// questions below do not cover them.
void Ze_MenuHandler::AddAbout(Ze_Menu* menu) {
    if (menu == nullptr)
        return;
    Ze_Menu* tool = NewPopup();
    for (const ToolEntry& entry : kToolEntries) {
        if (entry.text == nullptr)
            tool->AppendMenuW(osl::MF_SEPARATOR, 0, nullptr);
        else
            tool->AppendMenuW(osl::MF_STRING, static_cast<osl::UINT_PTR>(entry.commandId), entry.text);
    }
    menu->AppendMenuW(osl::MF_POPUP, PopupArgument(*tool), u"Tool");
}

// Dropping a popup destroys its HMENU, and DestroyMenu takes attached submenus with it; going
// outer first would destroy the inner handles twice.
void Ze_MenuHandler::Clear() {
    // Inner popups were made after the popup holding them: they go first.
    while (!m_popups.empty())
        m_popups.pop_back();
    m_items.Clear();
}

// The position counts command records, not places in the visible menu: separators and popups have
// none.
const char16_t* Ze_MenuHandler::DoSelect(int position) const {
    const Ze_MenuItem* item = m_items.GetItem(position);
    if (item == nullptr || item->GetElement() == nullptr)
        return nullptr;
    return Attribute(*item->GetElement(), u"url");
}

int Ze_MenuHandler::DoUpdateSelect(int position) const {
    const Ze_MenuItem* item = m_items.GetItem(position);
    if (item == nullptr || item->GetElement() == nullptr)
        return 0;
    return IsEnabled(*item->GetElement()) ? 1 : 0;
}

// The form's item with the same Id decides when there is one; otherwise the own item does. With
// Enable "false" here and "true" in the form's item, the answer is 1.
int Ze_MenuHandler::DoUpdateSelect(int position, const Ze_MenuHandler* formHandler) const {
    const Ze_MenuItem* item = m_items.GetItem(position);
    if (item == nullptr)
        return 0;
    const Ze_MenuItem* deciding = formHandler != nullptr ? formHandler->m_items.GetItemFromID(item->GetID()) : nullptr;
    if (deciding == nullptr || deciding->GetElement() == nullptr)
        deciding = item;
    return deciding->GetElement() == nullptr || IsEnabled(*deciding->GetElement()) ? 1 : 0;
}
