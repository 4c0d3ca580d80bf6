// The program's own menu and accelerator table. The menu's popups become
// the command bar's buttons. Reload, LogView, SourceView and Update are
// enabled and do nothing; "Alway on Top" has no handler and shows greyed.
#include "ze_program_resources.h"

#include "osl/ui/keys.h"
#include "osl/ui/menu.h"

namespace {

using namespace ze_program_command;

// Describes the menu and the accelerator keys as data and files both under the one id
// ZE_MAIN_FRAME_RESOURCE. Menu items and keys share their command ids, so Reload chosen from the
// menu and by Ctrl+F5 is the same command. The table is built at the first request and handed out
// by reference after that.
osl::MenuItemTemplate Item(const char16_t* text, osl::UINT id, osl::UINT flags = 0) {
    return osl::MenuItemTemplate{text, id, flags, {}};
}

osl::MenuItemTemplate Separator() {
    return Item(u"", 0, osl::MF_SEPARATOR);
}

osl::MenuItemTemplate Popup(const char16_t* text, std::vector<osl::MenuItemTemplate> items) {
    // A popup carries id 0, as it only opens its items; those hold the commands.
    return osl::MenuItemTemplate{text, 0, 0, std::move(items)};
}

std::vector<osl::MenuItemTemplate> MainMenu() {
    return {
        Popup(u"&File", {Item(u"&Reload", kReload), Item(u"&Stop", kStop), Item(u"&Disconnect", kDisconnect),
                         Item(u"&Update", kUpdate), Separator(), Item(u"E&xit", kExit)}),
        Popup(u"&View",
              {Item(u"&LogView", kLogView), Item(u"&SourceView", kSourceView), Item(u"Alway on &Top", kAlwaysOnTop)}),
        Popup(u"&Help", {Item(u"&About Aldervane...", kAbout)}),
    };
}

osl::ACCEL Key(osl::BYTE modifiers, int key, osl::UINT command) {
    // FVIRTKEY makes the key a virtual-key code, so 'C' stands for the C key whether or not Caps
    // Lock is on.
    return osl::ACCEL{static_cast<osl::BYTE>(osl::FVIRTKEY | modifiers), static_cast<osl::WORD>(key),
                      static_cast<osl::WORD>(command)};
}

osl::AcceleratorTable MainKeys() {
    // Function keys are counted from F1: VK_F1 + 2 is F3, so Ctrl+F3 gives LogView, Ctrl+F4
    // SourceView and Shift+F6 the next pane. Copy, paste, cut and undo have two combinations each.
    return {
        Key(osl::FCONTROL, osl::VK_F1 + 2, kLogView),  Key(osl::FCONTROL, osl::VK_F1 + 3, kSourceView),
        Key(osl::FCONTROL, osl::VK_F1 + 4, kReload),   Key(osl::FCONTROL, 'O', kFileOpen),
        Key(osl::FSHIFT, osl::VK_F1 + 5, kNextPane),   Key(osl::FCONTROL, 'C', kEditCopy),
        Key(osl::FCONTROL, osl::VK_INSERT, kEditCopy), Key(osl::FCONTROL, 'V', kEditPaste),
        Key(osl::FSHIFT, osl::VK_INSERT, kEditPaste),  Key(osl::FCONTROL, 'X', kEditCut),
        Key(osl::FSHIFT, osl::VK_DELETE, kEditCut),    Key(osl::FCONTROL, 'Z', kEditUndo),
        Key(osl::FALT, osl::VK_BACK, kEditUndo),
    };
}

osl::ResourceTable MakeProgramResources() {
    osl::ResourceTable table;
    table.menus[ZE_MAIN_FRAME_RESOURCE] = MainMenu();
    table.accelerators[ZE_MAIN_FRAME_RESOURCE] = MainKeys();
    return table;
}

}  // namespace

const osl::ResourceTable& Ze_ProgramResources() {
    // A local static is built once, even with several threads calling, and lives until the program
    // ends, so the reference stays valid.
    static const osl::ResourceTable table = MakeProgramResources();
    return table;
}
