// A headless form context for the component hosts of benchmarks and fuzz
// targets: one dataset component answered for the id "ds" over its own
// rows, a window to show the form in, and bindings taken without being
// recorded.
#pragma once

#include "form_ops_stub.h"
#include "osl/ui/window.h"
#include "ze_context.h"
#include "ze_dataset.h"
#include "ze_datasetcomp.h"
#include "ze_form.h"
#include "ze_platformglobal.h"

class DatasetHostContext : public StubFormOps<Ze_Context> {
public:
    osl::HWND GetWindowHandle() override { return window; }
    using Ze_Context::GetDatasetComp;
    Ze_DatasetComp* GetDatasetComp(const Ze_WString& id) override {
        return id.CompareNoCase(u"ds") == 0 ? &dataset : nullptr;
    }
    Ze_Result AddBind(const Ze_WString&, const Ze_WString&, const Ze_WString&, const Ze_WString&,
                      Ze_Context*) override {
        return {};
    }
    Ze_Result DeleteBind(const Ze_WString&, const Ze_WString&, const Ze_WString&, const Ze_WString&,
                         Ze_Context*) override {
        return {};
    }

    osl::HWND window = nullptr;
    Ze_Dataset data;
    Ze_DatasetComp dataset;
};

// A started form in a 240 x 320 top-level window of a DatasetHostContext,
// with the application object that reaches the font cache. A host derived
// from it destroys its own components in its destructor, before the form
// goes.
class DatasetFormHost {
public:
    DatasetFormHost() {
        osl::WNDCLASS existing{};
        if (!osl::GetClassInfo(nullptr, u"ZeHostForm", &existing)) {
            osl::WNDCLASS wc{};
            wc.lpfnWndProc = &osl::DefWindowProc;
            wc.lpszClassName = u"ZeHostForm";
            osl::RegisterClass(&wc);
        }
        context.window = osl::CreateWindowEx(0, u"ZeHostForm", u"", osl::WS_POPUP | osl::WS_VISIBLE, 0, 0, 240, 320,
                                             nullptr, nullptr, nullptr, nullptr);
        context.SetPlatformGlobal(&application);
        context.Set_Form(&form);
        (void)form.InitObject(&context);
        (void)form.SuperCreateComponent(u"form", nullptr, nullptr, 0, 0);
        context.dataset.SetDataset(&context.data);
    }
    virtual ~DatasetFormHost() {
        (void)form.FreeComponent();
        (void)form.FreeObject();
        osl::DestroyWindow(context.window);
    }
    DatasetFormHost(const DatasetFormHost&) = delete;
    DatasetFormHost& operator=(const DatasetFormHost&) = delete;

    Ze_PlatformGlobal application;
    DatasetHostContext context;
    Ze_Form form;
};
