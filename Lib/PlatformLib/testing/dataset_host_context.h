// A headless form context for the component hosts of benchmarks and fuzz
// targets: one dataset component answered for the id "ds" over its own
// rows, a window to show the form in, and bindings taken without being
// recorded.
#pragma once

#include "form_ops_stub.h"
#include "ze_context.h"
#include "ze_dataset.h"
#include "ze_datasetcomp.h"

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
