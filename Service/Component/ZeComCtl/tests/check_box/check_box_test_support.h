// What the check box tests share: a check box on a form whose window
// reflects notifications back, a dataset "ds" whose integer column "flag"
// holds 0 (or no rows at all, so that the column refuses every edit), and
// readers of the recorded events and error reports.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "check_box/check_box.h"
#include "edit/edit_test_support.h"
#include "osl/controls/controls.h"
#include "reflecting_form_test_support.h"
#include "ze_context_codes.h"
#include "ze_dataset.h"

namespace check_box_testing {

class CheckBoxTest : public ReflectingFormTest {
protected:
    void SetUp() override {
        ReflectingFormTest::SetUp();
        data.AddColumn(u"flag", ZE_COL_INT, 0, 1);
        context.dataset = &datasetComp;
    }
    void TearDown() override {
        if (box)
            (void)box->DestroyComponent();
        box.reset();
        ReflectingFormTest::TearDown();
    }
    // The column holds `flag` in its one row.
    void AddRow(int flag) {
        const int row = data.AppendRow(0);
        data.SetColumn(row, u"flag", flag);
        (void)datasetComp.SetRowPosition(row);
    }
    void MakeBox(std::initializer_list<std::pair<const char16_t*, const char16_t*>> attrs) {
        Ze_NamedStrList list = Attributes({{u"Width", u"100"}, {u"Height", u"20"}});
        for (const auto& [name, value] : attrs)
            list.AddStr(Ze_WString(name), Ze_WString(value), 0);
        box = std::make_unique<Ze_CheckBox>();
        (void)box->InitObject(&context);
        ASSERT_EQ(box->SuperCreateComponent(u"c1", &list, nullptr, 10, 0).GetLastCode(), 0);
        context.events.clear();
    }
    osl::HWND Window() const { return static_cast<osl::HWND>(const_cast<void*>(box->GetHandle())); }
    int Checked() const { return static_cast<int>(osl::SendMessage(Window(), osl::BM_GETCHECK, 0, 0)); }
    // A tap on the box, as the user gives it.
    void Tap() {
        osl::SendMessage(Window(), osl::WM_LBUTTONDOWN, osl::MK_LBUTTON, osl::MAKELPARAM(3, 3));
        osl::SendMessage(Window(), osl::WM_LBUTTONUP, 0, osl::MAKELPARAM(3, 3));
    }
    int Value() {
        Ze_Variant out;
        (void)box->GetProperty(nullptr, u"Value", nullptr, out);
        return out.ToInteger();
    }
    // The OnClick arguments fired so far.
    std::vector<std::string> Clicks() const {
        std::vector<std::string> clicks;
        for (const RecordedEvent& e : context.events)
            if (e.eventId == ZE_EVENT_ONCLICK)
                clicks.push_back(e.args.empty() ? std::string() : e.args[0]);
        return clicks;
    }
    // The codes the form's OnError received, as decimal texts.
    std::vector<std::string> Errors() const {
        std::vector<std::string> codes;
        for (const RecordedEvent& e : context.events)
            if (e.eventId == ze_FormOnError && !e.args.empty())
                codes.push_back(e.args[0]);
        return codes;
    }

    Ze_Dataset data;
    edit_testing::NameDatasetComp datasetComp{&data};
    std::unique_ptr<Ze_CheckBox> box;
};

inline const std::string kRefused = std::to_string(static_cast<int>(0x83b01017));

}  // namespace check_box_testing
