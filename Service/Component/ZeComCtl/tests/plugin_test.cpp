// The plug-in as the loader sees it: the version, and the type names in
// any case, with names that are nearly right giving nothing.
#include <gtest/gtest.h>

#include <memory>

#include "button.h"
#include "check_box.h"
#include "com_file.h"
#include "comctl_types.h"
#include "edit.h"
#include "file_dialog.h"
#include "shape.h"
#include "spin.h"
#include "static_label.h"
#include "text_area.h"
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
    for (const char16_t* name : {u"ZeListBox", u"ZeList", u"ZeComboEx"})
        EXPECT_EQ(ZeComCtlCreateComponent(name), nullptr);
    EXPECT_EQ(ZeComCtlCreateComponent(nullptr), nullptr);
    EXPECT_NE(dynamic_cast<Ze_Button*>(ZeComCtlCreateComponent(u"zEbUtToN").get()), nullptr);
    EXPECT_NE(dynamic_cast<Ze_Edit*>(ZeComCtlCreateComponent(u"zeedit").get()), nullptr);
    EXPECT_NE(dynamic_cast<Ze_CheckBox*>(ZeComCtlCreateComponent(u"ZECHECKBOX").get()), nullptr);
    EXPECT_NE(dynamic_cast<Ze_Static*>(ZeComCtlCreateComponent(u"zestatic").get()), nullptr);
    EXPECT_NE(dynamic_cast<Ze_Shape*>(ZeComCtlCreateComponent(u"ZeShape").get()), nullptr);
    EXPECT_NE(dynamic_cast<Ze_TextArea*>(ZeComCtlCreateComponent(u"zetextarea").get()), nullptr);
}

TEST(ComCtlPlugin, TheSpinAndTheFileComponentsAreMade) {
    EXPECT_NE(dynamic_cast<Ze_Spin*>(ZeComCtlCreateComponent(u"zespin").get()), nullptr);
    EXPECT_NE(dynamic_cast<Ze_ComFile*>(ZeComCtlCreateComponent(u"ZeComFile").get()), nullptr);
    EXPECT_NE(dynamic_cast<Ze_ComFile*>(ZeComCtlCreateComponent(u"ZEFILE").get()), nullptr) << "the alias";
    EXPECT_NE(dynamic_cast<Ze_FileDialog*>(ZeComCtlCreateComponent(u"ZeFileDialog").get()), nullptr);
}

}  // namespace
