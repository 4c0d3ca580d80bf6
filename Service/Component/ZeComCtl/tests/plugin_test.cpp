// The plug-in as the loader sees it: the version, and the type names in
// any case, with names that are nearly right giving nothing.
#include <gtest/gtest.h>

#include <memory>

#include "button/button.h"
#include "check_box/check_box.h"
#include "com_file/com_file.h"
#include "combo/combo.h"
#include "edit/edit.h"
#include "file_dialog/file_dialog.h"
#include "listbox/listbox.h"
#include "mask_edit/mask_edit.h"
#include "radio/radio.h"
#include "shape/shape.h"
#include "shared/comctl_types.h"
#include "spin/spin.h"
#include "static/static_label.h"
#include "text_area/text_area.h"
#include "ze_frameobject.h"
#include "ze_module.h"

namespace {

// Checks the plug-in by two routes: through Ze_Module, which loads the library from a directory
// and hands back components as raw pointers, and through the factory ZeComCtlCreateComponent
// called directly. The first route depends on LoadFrameModule succeeding, so a failed load ends
// that test before an object is asked for. The second needs no module and tells what was made by
// its dynamic type.
TEST(ComCtlPlugin, ModuleAnswersVersionAndMakesButtons) {
    Ze_Module module;
    ASSERT_EQ(module.LoadFrameModule(Ze_WString(ZE_COMCTL_PLUGIN_DIR), u"ZeComCtlU", 1000).GetLastCode(), 0);
    struct Case {
        const char16_t* name;
        bool made;
    };
    const Case cases[] = {
        {u"zebutton", true}, {u"ZEBUTTON", true}, {u"ZeButton ", false}, {u"", false}, {u"ZeButtons", false},
    };
    for (const Case& c : cases) {
        // The test takes ownership of the raw pointer. The component is destroyed at the end of
        // its pass, while `module`, declared before the loop, is still alive.
        std::unique_ptr<Ze_Component> made(static_cast<Ze_Component*>(module.CreateFrameObject(c.name, nullptr)));
        EXPECT_EQ(made != nullptr, c.made) << Ze_AString(Ze_WString(c.name), -1, 65001).operator const char*();
        if (made != nullptr) {
            EXPECT_EQ(made->FindProperty(u"ImageStatus", 1), 9);
        }
    }
}

// Every type name, in any case, makes its own component class; the file
// object answers to two names.
template <class T>
bool Makes(const char16_t* name) {
    // The factory's temporary lives until the end of the full expression, so the cast looks at a
    // live object and nothing has to be freed here. A name that makes nothing gives false, since
    // casting null yields null.
    return dynamic_cast<T*>(ZeComCtlCreateComponent(name).get()) != nullptr;
}

TEST(ComCtlPlugin, EveryTypeNameMakesItsComponent) {
    // A null name has to come back as an empty result, not be read as a string.
    EXPECT_EQ(ZeComCtlCreateComponent(nullptr), nullptr);
    EXPECT_TRUE(Makes<Ze_Button>(u"zEbUtToN"));
    EXPECT_TRUE(Makes<Ze_Edit>(u"zeedit"));
    EXPECT_TRUE(Makes<Ze_CheckBox>(u"ZECHECKBOX"));
    EXPECT_TRUE(Makes<Ze_Static>(u"zestatic"));
    EXPECT_TRUE(Makes<Ze_Shape>(u"ZeShape"));
    EXPECT_TRUE(Makes<Ze_TextArea>(u"zetextarea"));
    EXPECT_TRUE(Makes<Ze_Spin>(u"zespin"));
    EXPECT_TRUE(Makes<Ze_ComFile>(u"ZeComFile"));
    EXPECT_TRUE(Makes<Ze_ComFile>(u"ZEFILE"));
    EXPECT_TRUE(Makes<Ze_FileDialog>(u"ZeFileDialog"));
    EXPECT_TRUE(Makes<Ze_MaskEdit>(u"zemaskedit"));
    EXPECT_TRUE(Makes<Ze_Radio>(u"ZERADIO"));
    EXPECT_TRUE(Makes<Ze_Combo>(u"zecomboex"));
    EXPECT_TRUE(Makes<Ze_ListBox>(u"ZeListBox"));
    EXPECT_TRUE(Makes<Ze_ListBox>(u"zelist"));
}

}  // namespace
