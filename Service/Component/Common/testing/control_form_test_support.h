// What the tests of the controls on a reflecting form share: a dataset
// component that only shows a test's rows, a second window to move the
// focus to, and readers of the events the form recorded.
#pragma once

#include <string>
#include <vector>

#include "osl/controls/controls.h"
#include "reflecting_form_test_support.h"
#include "ze_dataset.h"

namespace control_testing {

// A dataset component as bindings see it: a view of the test's rows.
class ViewDatasetComp : public Ze_DatasetComp {
public:
    explicit ViewDatasetComp(Ze_Dataset* data) { SetDataset(data); }
    Ze_Result GetProperty(Ze_VarObjectCtx*, const char16_t*, const Ze_VariantList*, Ze_Variant&) override { return {}; }
    Ze_Result SetProperty(Ze_VarObjectCtx*, const char16_t*, const Ze_VariantList*, const Ze_Variant&) override {
        return {};
    }
    Ze_Result CreateComponent(const char16_t*, const Ze_NamedStrList*, const Ze_DOMElement*, int, int) override {
        return {};
    }
    Ze_Result Action(const char16_t*, int, const Ze_VariantList*, Ze_Variant*) override { return {}; }
};

class ControlFormTest : public ReflectingFormTest {
protected:
    // Makes `other`, an edit at `top` on the form that takes the focus away.
    void MakeFocusTarget(int top) {
        osl::InitCommonControls();
        other = osl::CreateWindowEx(0, osl::WC_EDIT, u"", osl::WS_CHILD | osl::WS_VISIBLE, 0, top, 50, 20,
                                    context.window, nullptr, nullptr, nullptr);
    }
    std::vector<int> EventIds() const {
        std::vector<int> ids;
        for (const RecordedEvent& e : context.events)
            ids.push_back(e.eventId);
        return ids;
    }
    const RecordedEvent* Last(int eventId) const {
        for (auto it = context.events.rbegin(); it != context.events.rend(); ++it)
            if (it->eventId == eventId)
                return &*it;
        return nullptr;
    }
    // The codes of the results handed to the form's OnError.
    std::vector<int> FormErrorCodes() const {
        std::vector<int> codes;
        for (const RecordedEvent& e : context.events)
            if (Utf8(e.sender) == "form" && e.eventId == ze_FormOnError && !e.args.empty())
                codes.push_back(std::stoi(e.args[0]));
        return codes;
    }
    int Count(int eventId) const {
        int n = 0;
        for (const RecordedEvent& e : context.events)
            n += e.eventId == eventId ? 1 : 0;
        return n;
    }

    osl::HWND other = nullptr;
};

}  // namespace control_testing
