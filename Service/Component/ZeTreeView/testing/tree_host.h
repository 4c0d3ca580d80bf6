// A headless form holding one tree over the dataset "ds" (columns text
// and level), for the fuzz target and the benchmark: the context answers
// the dataset and takes bindings without recording them. Rows are filled
// from a list of levels, row n named "n", and the tree is built again on
// demand. Not part of any deliverable.
#pragma once

#include <cstdlib>
#include <memory>
#include <vector>

#include "dataset_host_context.h"
#include "osl/controls/controls.h"
#include "osl/ui/ui.h"
#include "tree_view.h"
#include "ze_context.h"
#include "ze_dataset.h"
#include "ze_datasetcomp.h"
#include "ze_form.h"
#include "ze_platformglobal.h"

namespace tree_host {

inline const bool kHeadless = [] {
    return setenv("ZE_DISPLAY", "headless", 0) == 0;
}();

class TreeHost : public DatasetFormHost {
public:
    TreeHost() {
        (void)osl::InitCommonControls();
        context.data.AddColumn(u"text", ZE_COL_STRING, 0, 1);
        context.data.AddColumn(u"level", ZE_COL_STRING, 0, 1);
    }
    ~TreeHost() override {
        if (tree != nullptr)
            (void)tree->SuperDestroyComponent();
        tree.reset();
    }

    // The rows, the current row 0, and a tree made over them.
    Ze_Result Make(const std::vector<int>& levels) {
        context.data.DeleteAll();
        for (int level : levels) {
            const int row = context.data.AppendRow(0);
            context.data.SetColumn(row, u"text", Ze_WString::FromInteger(row));
            context.data.SetColumn(row, u"level", Ze_WString::FromInteger(level));
        }
        (void)context.dataset.SetRowPosition(0);
        tree = std::make_unique<Ze_TreeView>();
        Ze_NamedStrList attrs;
        attrs.AddStr(u"Width", u"220", 0);
        attrs.AddStr(u"Height", u"300", 0);
        attrs.AddStr(u"BindDataset", u"ds", 0);
        attrs.AddStr(u"TEXTColumn", u"text", 0);
        attrs.AddStr(u"LevelColumn", u"level", 0);
        (void)tree->InitObject(&context);
        return tree->SuperCreateComponent(u"tree", &attrs, nullptr, 10, 0);
    }
    osl::HWND Window() const { return static_cast<osl::HWND>(const_cast<void*>(tree->GetHandle())); }

    std::unique_ptr<Ze_TreeView> tree;
};

}  // namespace tree_host
