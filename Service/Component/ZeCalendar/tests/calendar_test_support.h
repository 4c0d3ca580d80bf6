// What the calendar tests share: a calendar on a form whose window hands
// notifications (WM_NOTIFY among them) back to the control that sent them,
// a dataset "ds" whose text column "day" holds 20040101 (or no rows, so
// that the column refuses every edit), and readers of the control's date
// and of the events and error reports the form received.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "calendar.h"
#include "control_form_test_support.h"
#include "osl/controls/controls.h"
#include "osl/display/display.h"
#include "ze_context_codes.h"
#include "ze_dataset.h"

namespace calendar_testing {

using Attrs = std::vector<std::pair<const char16_t*, const char16_t*>>;

inline const std::string kRefused = std::to_string(static_cast<int>(0x83b01017));
inline const std::string kNoRows = std::to_string(static_cast<int>(0x83b01027));

class CalendarTest : public control_testing::ControlFormTest {
protected:
    void SetUp() override {
        osl::display::Install();
        ControlFormTest::SetUp();
        osl::SetWindowLongPtr(context.window, osl::GWL_WNDPROC, osl::ProcToLong(&NotifyReflectingProc));
        data.AddColumn(u"day", ZE_COL_STRING, 0, 8);
        context.dataset = &datasetComp;
    }
    void TearDown() override {
        if (calendar)
            (void)calendar->DestroyComponent();
        calendar.reset();
        ControlFormTest::TearDown();
    }
    void AddRow(const char16_t* day) {
        const int row = data.AppendRow(0);
        data.SetColumn(row, u"day", Ze_WString(day));
        (void)datasetComp.SetRowPosition(row);
    }
    Ze_Result Make(const Attrs& attrs) {
        Ze_NamedStrList list = Attributes({{u"Left", u"10"}, {u"Top", u"10"}, {u"Width", u"150"}, {u"Height", u"24"}});
        for (const auto& [name, value] : attrs)
            list.AddStr(Ze_WString(name), Ze_WString(value), 0);
        calendar = std::make_unique<Ze_Calendar>();
        (void)calendar->InitObject(&context);
        Ze_Result made = calendar->SuperCreateComponent(u"cal", &list, nullptr, 10, 0);
        context.events.clear();
        return made;
    }
    osl::HWND Window() const { return static_cast<osl::HWND>(const_cast<void*>(calendar->GetHandle())); }
    // The control's date as YYYYMMDD.
    int Shown() const {
        osl::SYSTEMTIME st;
        osl::SendMessage(Window(), osl::DTM_GETSYSTEMTIME, 0, reinterpret_cast<osl::LPARAM>(&st));
        return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
    }
    std::string Read(const char16_t* name) {
        Ze_Variant out;
        (void)calendar->GetProperty(nullptr, name, nullptr, out);
        return Utf8(out.ToString());
    }
    Ze_Result Write(const char16_t* name, const char16_t* value) {
        return calendar->SetProperty(nullptr, name, nullptr, Ze_Variant(Ze_WString(value)));
    }
    // The arguments of each firing of an event, joined with "|".
    std::vector<std::string> Fired(int eventId) const {
        std::vector<std::string> fired;
        for (const RecordedEvent& e : context.events) {
            if (e.eventId != eventId)
                continue;
            std::string joined;
            for (const std::string& a : e.args)
                joined += (joined.empty() ? "" : "|") + a;
            fired.push_back(joined);
        }
        return fired;
    }
    // The codes the form's OnError received, as decimal texts.
    std::vector<std::string> Errors() const {
        std::vector<std::string> codes;
        for (const RecordedEvent& e : context.events)
            if (e.eventId == ze_FormOnError && !e.args.empty())
                codes.push_back(e.args[0]);
        return codes;
    }
    // Whether each report the form's OnError received says the value could
    // not be changed.
    std::vector<bool> RefusalReports() const {
        std::vector<bool> refusals;
        for (const RecordedEvent& e : context.events)
            if (e.eventId == ze_FormOnError && e.args.size() > 1)
                refusals.push_back(e.args[1].find("Can't change the Value.") != std::string::npos);
        return refusals;
    }
    static std::vector<int> Codes(const Ze_Result& result) {
        std::vector<int> codes;
        for (int i = 0; i < result.Count(); ++i)
            codes.push_back(result[i].code);
        return codes;
    }
    static osl::LRESULT NotifyReflectingProc(osl::HWND hwnd, osl::UINT message, osl::WPARAM wParam,
                                             osl::LPARAM lParam) {
        if (message == osl::WM_NOTIFY && lParam != 0)
            return osl::SendMessage(reinterpret_cast<const osl::NMHDR*>(lParam)->hwndFrom, osl::OCM_NOTIFY, wParam,
                                    lParam);
        return ReflectingProc(hwnd, message, wParam, lParam);
    }

    Ze_Dataset data;
    control_testing::ViewDatasetComp datasetComp{&data};
    std::unique_ptr<Ze_Calendar> calendar;
};

}  // namespace calendar_testing
