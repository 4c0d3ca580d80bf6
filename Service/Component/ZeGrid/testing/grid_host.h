// A headless form holding one grid bound to the dataset "ds" (columns
// NAME, QTY, OK and the row colour CLR), for the benchmark and the painting fuzz target: the
// context answers the dataset and takes bindings without recording them.
// Not part of any deliverable.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "dataset_host_context.h"
#include "grid/grid.h"
#include "osl/controls/controls.h"
#include "osl/ui/ui.h"
#include "ze_context.h"
#include "ze_dataset.h"
#include "ze_datasetcomp.h"
#include "ze_form.h"
#include "ze_platformglobal.h"

namespace grid_host {

inline const bool kHeadless = [] {
    return setenv("ZE_DISPLAY", "headless", 0) == 0;
}();

// A head, a number column, a text column with alternate backgrounds and a
// check box column.
inline constexpr const char16_t* kContents =
    u"<Contents><columns><col width='50'/><col width='60'/><col width='40'/></columns>"
    u"<head><cell col='0' text='Name'/><cell col='1' text='Qty'/><cell col='2' text='OK'/></head>"
    u"<body><cell col='0' colid='NAME' bkcolor='white' bkcolor2='#D0E8FF'/>"
    u"<cell col='1' colid='QTY' display='number' mask='#,##0'/><cell col='2' colid='OK' display='checkbox'/>"
    u"</body></Contents>";

class GridHost : public DatasetFormHost {
public:
    GridHost() {
        (void)osl::InitCommonControls();
        context.data.AddColumn(u"NAME", ZE_COL_STRING, 20, 0);
        context.data.AddColumn(u"QTY", ZE_COL_INT, 8, 0);
        context.data.AddColumn(u"OK", ZE_COL_STRING, 5, 0);
        context.data.AddColumn(u"CLR", ZE_COL_STRING, 10, 0);
    }
    ~GridHost() override {
        if (grid != nullptr)
            (void)grid->SuperDestroyComponent();
        grid.reset();
    }

    // `rows` rows, the current row 0, and a started grid of width x height
    // over them (at 220 x 150, 7 rows shown), laid out by contents. The
    // form window grows to hold the grid.
    Ze_Result Make(int rows, const Ze_WString& contentsText = Ze_WString(kContents), int width = 220,
                   int height = 150) {
        context.data.DeleteAll();
        for (int i = 0; i < rows; ++i) {
            const int row = context.data.AppendRow(0);
            context.data.SetColumn(row, u"NAME", Ze_WString::FromInteger(i));
            context.data.SetColumn(row, u"QTY", Ze_WString::FromInteger(i * 7));
            context.data.SetColumn(row, u"OK", Ze_WString::FromInteger(i % 2));
            context.data.SetColumn(row, u"CLR", Ze_WString(i % 3 == 0 ? u"#FFF0D0" : u"white"));
        }
        (void)context.dataset.SetRowPosition(0);
        grid = std::make_unique<Ze_Grid>();
        Ze_NamedStrList attrs;
        osl::MoveWindow(context.window, 0, 0, std::max(width, 240), std::max(height, 320), osl::FALSE);
        attrs.AddStr(u"Width", Ze_WString::FromInteger(width), 0);
        attrs.AddStr(u"Height", Ze_WString::FromInteger(height), 0);
        attrs.AddStr(u"FontSize", u"9", 0);
        attrs.AddStr(u"BindDataset", u"ds", 0);
        Ze_XmlDOM contents(1, 1, 0);
        (void)contents.Load(contentsText, contentsText.GetLength());
        (void)grid->InitObject(&context);
        Ze_Result made = grid->SuperCreateComponent(u"grid", &attrs, contents.GetItem(0), 10, 0);
        (void)grid->FireReservedEvent();
        return made;
    }
    osl::HWND Window() const { return grid->Window()->GetHandle(); }

    std::unique_ptr<Ze_Grid> grid;
};

}  // namespace grid_host
