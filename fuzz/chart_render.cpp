// Random members, values and texts poured into the chart control, which
// then draws at a random size (a 1-pixel window included), converts a
// pixel and answers the mouse. It must finish in bounded time and memory.
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "osl/activex/ax_host.h"
#include "osl/activex/chart_control.h"
#include "osl/activex/class_registry.h"
#include "osl/activex/com_ptr.h"
#include "osl/gdi/cairo_ptr.h"
#include "osl/gdi/surface_dc.h"
#include "osl/ui/messages.h"

namespace {

// Turns the input into typed values, in the order they are asked for. Each read advances one
// shared position, so an added or removed read shifts the meaning of the bytes after it and
// changes what existing inputs do.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Done() const { return at_ >= size_; }
    // Past the end this gives 0 and stays put, so an operation that starts on the last byte still
    // completes, with zeros for its remaining values.
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    // The cast to 16 bits makes the value signed: two bytes of 0xFF give -1, not 65535.
    std::int32_t Int16() { return static_cast<std::int16_t>(Byte() | Byte() << 8); }
    std::int32_t Int32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return static_cast<std::int32_t>(v);
    }
    // Any bit pattern may come out, so NaN, infinities and denormals reach the chart too.
    double Number() {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= static_cast<std::uint64_t>(Byte()) << (8 * i);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::u16string Text() {
        // The first byte only chooses: 255 asks for 70000 units, while anything else makes the
        // next byte the length. At most the first 64 units come from the input and the rest stay
        // 'A', so a long text costs few input bytes.
        const std::size_t length = Byte() == 255 ? 70000 : Byte();
        std::u16string text(length, u'A');
        for (std::size_t i = 0; i < length && !Done() && i < 64; ++i)
            text[i] = static_cast<char16_t>(Byte() | Byte() << 8);
        return text;
    }

private:
    // Borrowed, not copied: the bytes must outlive the reader.
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// Runs one operation, picked by the next byte. Most results are ignored because a refused call is
// a valid outcome; the chart keeps its state between calls, so operations build on each other.
void Apply(osl::IChartFX* chart, Reader& in) {
    using namespace osl;
    switch (in.Byte() % 24) {
    case 0:
        // The mask maps the signed value onto 0 to 65535, so -1 asks for 65535.
        chart->OpenDataEx(in.Byte() % 2 ? COD_VALUES | COD_REMOVE : COD_VALUES, in.Byte(), in.Int16() & 0xFFFF);
        break;
    case 1: {  // fill every value of the data with one pattern
        std::int32_t series = 0, points = 0;
        chart->get_NSeries(&series);
        chart->get_NValues(&points);
        const double a = in.Number(), b = in.Number();
        // Writes at most a quarter million values: the time goes to drawing.
        const std::int64_t budget = 250000;
        // With 255 series of 65535 points, each series gets 250000 / 255 = 980 writes. The max
        // avoids dividing by zero when there are no series.
        const std::int32_t each =
            static_cast<std::int32_t>(std::min<std::int64_t>(points, budget / std::max(1, series)));
        // Every third point takes b and the others rise from a: with a = 10 and b = 0 the values
        // run 0, 11, 12, 0, 14, 15.
        for (std::int32_t s = 0; s < series; ++s)
            for (std::int32_t p = 0; p < each; ++p)
                chart->put_ValueEx(s, p, (p % 3) ? a + p : b);
        break;
    }
    case 2: chart->put_ValueEx(in.Byte(), in.Int32(), in.Number()); break;
    case 3: chart->CloseData(in.Byte() % 6); break;
    case 4: chart->ClearData(in.Int32()); break;
    case 5: chart->put_Gallery(in.Byte() % 24); break;
    case 6: chart->OpenDataEx(COD_COLORS, in.Int32() & 0xFFFFF, 0); break;
    case 7: chart->put_Color(in.Int32(), static_cast<COLORREF>(in.Int32())); break;
    case 8: chart->put_MultipleColors(in.Byte() & 1); break;
    case 9: {
        ComPtr<ICfxSeries> series;
        // When the lookup fails, the setters' bytes stay unread and the next operation starts on
        // them.
        if (SUCCEEDED(chart->get_Series(in.Byte(), reinterpret_cast<ICfxSeries**>(series.Out())))) {
            series->put_Gallery(in.Byte() % 24);
            series->put_Stacked(in.Byte() % 4);
            series->put_YAxis(in.Byte() % 3);
            series->put_MarkerShape(in.Int16());
            series->put_MarkerSize(in.Int16());
            series->put_MarkerStep(in.Int16());
            series->put_YFrom(in.Int32() & 0xFFFF, in.Number());
            series->put_Legend(in.Text());
        }
        break;
    }
    case 10: {
        ComPtr<ICfxAxis> axis;
        if (SUCCEEDED(chart->get_Axis(in.Byte() % 4, reinterpret_cast<ICfxAxis**>(axis.Out())))) {
            axis->put_AutoScale(in.Byte() & 1);
            // The limits are read independently, so the minimum may exceed the maximum or either
            // may be NaN.
            axis->put_Min(in.Number());
            axis->put_Max(in.Number());
            axis->put_STEP(in.Number());
            axis->put_Decimals(in.Int16());
            axis->put_Visible(in.Byte() & 1);
            axis->put_Label(in.Int32() & 0x1FFFFF, in.Text());
        }
        break;
    }
    case 11: {
        chart->OpenDataEx(COD_CONSTANTS, in.Byte() % 4, 0);
        ComPtr<ICfxConstants> lines;
        chart->get_ConstantLine(reinterpret_cast<ICfxConstants**>(lines.Out()));
        ComPtr<ICfxConst> line;
        // Item 0 is requested even if the count just passed was 0, so the lookup must succeed
        // before the line is used.
        if (lines && SUCCEEDED(lines->get_Item(0, reinterpret_cast<ICfxConst**>(line.Out())))) {
            line->put_Axis(in.Byte() % 4);
            line->put_Value(in.Number());
            line->put_Label(in.Text());
        }
        break;
    }
    case 12: chart->put_Title(in.Byte() % 5, in.Text()); break;
    case 13: chart->put_Fonts(in.Byte() % 17, in.Int32()); break;
    case 14:
        chart->put_Chart3D(in.Byte() & 1);
        chart->put_WallWidth(in.Int16());
        break;
    case 15:
        chart->put_PointLabels(in.Byte() & 1);
        chart->put_PointLabelAngle(in.Int32());
        break;
    case 16: chart->put_PointLabelAlign(in.Int32()); break;
    case 17:
        chart->put_Grid(in.Int32());
        chart->put_ItemStyle(in.Byte() % 3, in.Int32());
        break;
    case 18:
        chart->put_SerLegBox(in.Byte() & 1);
        chart->put_LegendBox(in.Byte() & 1);
        break;
    case 19: {
        ComPtr<ICfxLegendBox> box;
        chart->get_SerLegBoxObj(reinterpret_cast<ICfxLegendBox**>(box.Out()));
        box->put_Docked(in.Int32());
        break;
    }
    case 20:
        chart->put_TopGap(in.Int32());
        chart->put_LeftGap(in.Int32());
        break;
    case 21:
        chart->put_LineWidth(in.Int32());
        chart->put_LineStyle(in.Int32());
        break;
    case 22:
        chart->put_MarkerShape(in.Int32());
        chart->put_MarkerSize(in.Int32());
        chart->put_MarkerStep(in.Int32());
        break;
    // Only the remainder 23 lands here.
    default:
        chart->put_HText(in.Text());
        chart->RecalcScale();
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace osl;
    Reader in(data, size);
    ComPtr<IChartFX> chart;
    if (FAILED(CoCreateInstance(CLSID_ChartFX, nullptr, CLSCTX_INPROC_SERVER, IID_IChartFX, chart.Out())))
        return 0;
    // Each side comes from one byte; adding 1 keeps it at least one pixel even for empty input.
    const int width = 1 + in.Byte() % 400;
    const int height = 1 + in.Byte() % 300;
    // Every operation consumes at least its selecting byte, and the cap of 64 bounds the work on
    // long inputs.
    for (int op = 0; op < 64 && !in.Done(); ++op)
        Apply(chart.Get(), in);

    gdi::SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    const RECT area{0, 0, width, height};
    HDC dc = CreateSurfaceDC(surface.get(), 0, 0, area);
    ComPtr<IAxHostedView> view;
    chart->QueryInterface(IID_IAxHostedView, view.Out());
    view->Draw(dc, area);
    // The DC draws on the surface, so it is released while the surface still exists; the surface
    // itself goes at return.
    ReleaseSurfaceDC(dc);
    double x = 0, y = 0;
    chart->PixelToValue(width / 2, height / 2, &x, &y, 0);
    // For a 100 by 60 window the move lands at (33, 20) and the press at (50, 30). Dividing keeps
    // both points inside even a 1-pixel window, where they become (0, 0).
    view->OnWindowMessage(WM_MOUSEMOVE, 0, MAKELPARAM(width / 3, height / 3));
    view->OnWindowMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(width / 2, height / 2));
    return 0;
}
