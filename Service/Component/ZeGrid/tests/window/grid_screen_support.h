// A grid shown on a test form: a dataset of five rows bound to it, the
// grid painted, and its area read back from the screen as a picture that
// tests probe pixel by pixel or match against a golden PNG.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "grid/grid_form_test_support.h"
#include "osl/display/display.h"
#include "osl/ui/paint.h"
#include "pngdiff/golden.h"
#include "screenshot_test_support.h"
#include "window/grid_win32.h"

namespace grid_testing {

// Four columns: a left-aligned name, a right-aligned number, a check box
// and a group column whose repeated values merge.
inline constexpr const char16_t* kScreenContents =
    u"<Contents><columns><col width='60'/><col width='50'/><col width='30'/><col width='56'/></columns>"
    u"<head><cell col='0' text='Name'/><cell col='1' text='Qty'/><cell col='2' text='OK'/>"
    u"<cell col='3' text='Group'/></head>"
    u"<body><cell col='0' colid='NAME' bkcolor='white' bkcolor2='#D0E8FF'/>"
    u"<cell col='1' colid='QTY' display='number' mask='#,##0'/>"
    u"<cell col='2' colid='OK' display='checkbox'/>"
    u"<cell col='3' colid='GRP' suppress='1'/></body></Contents>";

class GridScreenTest : public GridFormTest {
protected:
    void SetUp() override {
        osl::display::Install();
        GridFormTest::SetUp();
        rows.AddColumn(u"NAME", ZE_COL_STRING, 20, 0);
        rows.AddColumn(u"QTY", ZE_COL_INT, 8, 0);
        rows.AddColumn(u"OK", ZE_COL_STRING, 5, 0);
        rows.AddColumn(u"GRP", ZE_COL_STRING, 10, 0);
        const char16_t* names[] = {u"Ann", u"Bob", u"Cy", u"Dee", u"Eve"};
        const char16_t* qty[] = {u"12", u"3400", u"5", u"70", u"1234567"};
        const char16_t* ok[] = {u"1", u"0", u"1", u"0", u"1"};
        const char16_t* group[] = {u"North", u"North", u"North", u"South", u"South"};
        for (int i = 0; i < 5; ++i) {
            const int row = rows.AppendRow(0);
            rows.SetColumn(row, u"NAME", Ze_WString(names[i]));
            rows.SetColumn(row, u"QTY", Ze_WString(qty[i]));
            rows.SetColumn(row, u"OK", Ze_WString(ok[i]));
            rows.SetColumn(row, u"GRP", Ze_WString(group[i]));
        }
        context.dataset = &rowsComp;
        (void)rowsComp.SetRowPosition(1);
    }

    // Makes the grid at (0, 0) in the form, width x height, and paints it.
    void Show(const AttributePairs& attrs, const char16_t* contents = kScreenContents, int width = 200,
              int height = 120) {
        AttributePairs all{{u"BindDataset", u"ds"}, {u"Border", u"None"}, {u"BKColor", u"white"}, {u"FontSize", u"9"}};
        all.insert(all.end(), attrs.begin(), attrs.end());
        ASSERT_EQ(Make(all, contents).GetLastCode(), 0);
        ASSERT_EQ(grid->FireReservedEvent().GetLastCode(), 0);
        grid->MoveWindow(0, 0, width, height);
        grid->Relayout(0);
        PaintNow();
    }
    osl::HWND Window() const { return grid->Window()->GetHandle(); }
    Ze_GridWin32& Win32() const { return static_cast<Ze_GridWin32&>(*grid->Window()); }
    void PaintNow() {
        osl::InvalidateRect(Window(), nullptr, osl::TRUE);
        osl::UpdateWindow(Window());
    }
    // The grid's client area as a picture (the window sits at the origin
    // and has no border).
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> Picture() const {
        Screenshot shot("grid_picture_");
        const osl::SIZE size = grid->Window()->GetClientSize();
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.cx, size.cy);
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) {
                const osl::COLORREF c = shot.At(x, y);
                const std::uint32_t rgb =
                    (static_cast<std::uint32_t>(c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
                std::memcpy(data + y * stride + 4 * x, &rgb, sizeof(rgb));
            }
        cairo_surface_mark_dirty(surface);
        return {surface, &cairo_surface_destroy};
    }
    std::string Golden(const char* name) const { return std::string(ZE_GRID_GOLDEN_DIR) + "/" + name + ".png"; }

    Ze_Dataset rows;
    control_testing::ViewDatasetComp rowsComp{&rows};
};

}  // namespace grid_testing
