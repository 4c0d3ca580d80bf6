// The plug-in as the loader sees it: the version, and the type names in
// any case, with names that are nearly right giving nothing.
#include <gtest/gtest.h>

#include <memory>

#include "button.h"
#include "combo.h"
#include "comctl_types.h"
#include "edit.h"
#include "listbox.h"
#include "ze_frameobject.h"
#include "ze_module.h"

namespace {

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
        std::unique_ptr<Ze_Component> made(static_cast<Ze_Component*>(module.CreateFrameObject(c.name, nullptr)));
        EXPECT_EQ(made != nullptr, c.made) << Ze_AString(Ze_WString(c.name), -1, 65001).operator const char*();
        if (made != nullptr) {
            EXPECT_EQ(made->FindProperty(u"ImageStatus", 1), 9);
        }
    }
}

TEST(ComCtlPlugin, TypesNotBuiltYetGiveNothing) {
    for (const char16_t* name : {u"ZeSpin", u"ZeMaskEdit", u"ZeStatic", u"ZeShape", u"ZeCheckBox", u"ZeComFile",
                                 u"ZeFileDialog", u"ZeFile", u"ZeRadio", u"ZeTextArea"})
        EXPECT_EQ(ZeComCtlCreateComponent(name), nullptr);
    EXPECT_EQ(ZeComCtlCreateComponent(nullptr), nullptr);
    EXPECT_NE(dynamic_cast<Ze_Button*>(ZeComCtlCreateComponent(u"zEbUtToN").get()), nullptr);
    EXPECT_NE(dynamic_cast<Ze_Edit*>(ZeComCtlCreateComponent(u"zeedit").get()), nullptr);
    EXPECT_NE(dynamic_cast<Ze_Combo*>(ZeComCtlCreateComponent(u"zecomboex").get()), nullptr);
    EXPECT_NE(dynamic_cast<Ze_ListBox*>(ZeComCtlCreateComponent(u"ZeListBox").get()), nullptr);
    EXPECT_NE(dynamic_cast<Ze_ListBox*>(ZeComCtlCreateComponent(u"zelist").get()), nullptr);
}

}  // namespace
