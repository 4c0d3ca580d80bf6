// The chart control: an in-process object that keeps series of values,
// their colours, axes, titles, legends and constant lines, and draws them as
// a chart (see ax_host.h for hosting it in a window). Its members are those
// of the chart's type library; properties are get_/put_ pairs. Indexes of
// points, values and colours are 32-bit. The control raises its events on
// the sinks advised on its connection point for IID_IChartFXEvents.
#pragma once

#include <cstdint>
#include <string>

#include "osl/activex/com.h"
#include "osl/types.h"

namespace osl {

// Gives callers the ids, constants and abstract interfaces through which a chart is filled, styled
// and watched. IChartFX is the way in: a caller sizes the data with OpenDataEx, writes it with
// put_ValueEx and ends with CloseData, which has the automatic scales worked out again. Series,
// axes, constant lines and the legend box have interfaces of their own, handed out by IChartFX.
// Results come back through pointer arguments, while the HRESULT tells whether the call worked.
// Events go the other way: the caller implements IChartFXEvents and receives an event id with a
// ChartEventParams.
inline constexpr CLSID CLSID_ChartFX = MakeGuid("{70383A55-8640-4150-AB17-F7D6588F8CF9}");
inline constexpr IID IID_IChartFX = MakeGuid("{608E8B10-3690-11D1-8FD4-00AA00BD091C}");
inline constexpr IID IID_IChartFXEvents = MakeGuid("{70383A56-8640-4150-AB17-F7D6588F8CF9}");
inline constexpr IID IID_ICfxSeries = MakeGuid("{608E8B11-3690-11D1-8FD4-00AA00BD091C}");
inline constexpr IID IID_ICfxAxis = MakeGuid("{608E8B12-3690-11D1-8FD4-00AA00BD091C}");
inline constexpr IID IID_ICfxConst = MakeGuid("{608E8B13-3690-11D1-8FD4-00AA00BD091C}");
inline constexpr IID IID_ICfxConstants = MakeGuid("{608E8B14-3690-11D1-8FD4-00AA00BD091C}");
inline constexpr IID IID_ICfxLegendBox = MakeGuid("{608E8B15-3690-11D1-8FD4-00AA00BD091C}");

// ClearData masks.
inline constexpr std::int32_t CD_VALUES = 1;
// The masks are single bits and can be combined: 1 | 16 = 17 clears values and constant lines but
// leaves the colours.
inline constexpr std::int32_t CD_CONSTANTLINES = 16;
inline constexpr std::int32_t CD_COLORSANDPATTERNS = 32;
// Contains the three bits above, so it clears their data too. ClearData also compares the mask
// with this exact value before it drops the axis labels: 1 | 16 | 32 = 49 clears the same data but
// keeps the labels.
inline constexpr std::int32_t CD_ALLDATA = 0x0FFFFFFF;
// OpenDataEx / CloseData types.
inline constexpr std::int32_t COD_VALUES = 1;
// For constants and colours the first count of OpenDataEx is the number of entries; the second
// only has to be non-negative.
inline constexpr std::int32_t COD_CONSTANTS = 2;
inline constexpr std::int32_t COD_COLORS = 3;
inline constexpr std::int32_t COD_INIVALUES = 5;
// A flag to be ORed with a type, not a type of its own: 0x801 is COD_VALUES with removal.
// OpenDataEx then resets the settings of the series instead of carrying them over.
inline constexpr std::int32_t COD_REMOVE = 0x800;
// ClearLegend kinds.
inline constexpr std::int32_t CHART_SERLEG = 1;
// Style bits.
inline constexpr std::uint32_t CS_COPY = 0x20000000;
// Export types.
inline constexpr std::int32_t CHART_BITMAP = 1;
// Galleries (the control's numbering).
enum ChartGallery : std::int32_t {
    // Numbering starts at 1, and put_Gallery refuses 0.
    GALLERY_LINES = 1,
    GALLERY_BAR = 2,
    GALLERY_CURVE = 3,
    GALLERY_SCATTER = 4,
    GALLERY_PIE = 5,
    GALLERY_AREA = 6,
    GALLERY_PARETO = 7,
    GALLERY_STEP = 8,
    GALLERY_HILOWCLOSE = 9,
    GALLERY_SURFACE = 10,
    GALLERY_RADAR = 11,
    GALLERY_CUBE = 12,
    GALLERY_DOUGHNUT = 13,
    GALLERY_PYRAMID = 14,
    GALLERY_BUBBLE = 15,
    GALLERY_OPENHILOWCLOSE = 16,
    GALLERY_CANDLESTICK = 17,
    GALLERY_CONTOUR = 18,
    GALLERY_CURVEAREA = 19,
    // Also the upper limit that put_Gallery checks against, so a gallery numbered above it would
    // be refused until that check changes. This gallery turns the plot: values run along X and
    // categories down Y.
    GALLERY_GANTT = 20,
};
// Hit types of GetTip and of hit testing.
inline constexpr std::int32_t HIT_NONE = 0;
// The hit type travels in ChartEventParams::hitType and is one of the three fields that decide
// whether the mouse has reached something new.
inline constexpr std::int32_t HIT_BACKGROUND = 1;
inline constexpr std::int32_t HIT_AXIS = 2;
inline constexpr std::int32_t HIT_BETWEEN = 3;
inline constexpr std::int32_t HIT_POINT = 4;
inline constexpr std::int32_t HIT_LEGEND = 5;
// Font codes of Fonts: the size in points in the low byte, plus flags.
inline constexpr std::int32_t CF_BOLD = 0x100;
// The flags lie above the size byte and can be combined: 0x30A is 10 points, bold and italic.
inline constexpr std::int32_t CF_ITALIC = 0x200;
// Event ids.
inline constexpr std::int32_t DISPID_CHART_PREPAINT = 0x13;
inline constexpr std::int32_t DISPID_CHART_LBUTTONDOWN = 0x16;
// Raised on a mouse move, but only while ShowTips is on and the hit type, series or point differs
// from the last one reported.
inline constexpr std::int32_t DISPID_CHART_GETTIP = 0x1F;

class ICfxSeries : public IUnknown {
public:
    // The chart's own put_Gallery writes its number into every existing series, so a series that
    // is to look different has to be set after it.
    virtual HRESULT get_Gallery(std::int32_t* gallery) = 0;
    virtual HRESULT put_Gallery(std::int32_t gallery) = 0;
    virtual HRESULT get_YFrom(std::int32_t point, double* value) = 0;
    virtual HRESULT put_YFrom(std::int32_t point, double value) = 0;
    virtual HRESULT get_Volume(std::int32_t* volume) = 0;
    virtual HRESULT put_Volume(std::int32_t volume) = 0;
    virtual HRESULT get_YAxis(std::int32_t* axis) = 0;
    virtual HRESULT put_YAxis(std::int32_t axis) = 0;
    virtual HRESULT get_Stacked(std::int32_t* stacked) = 0;
    virtual HRESULT put_Stacked(std::int32_t stacked) = 0;
    virtual HRESULT get_MarkerShape(std::int32_t* shape) = 0;
    virtual HRESULT put_MarkerShape(std::int32_t shape) = 0;
    virtual HRESULT get_MarkerSize(std::int32_t* size) = 0;
    virtual HRESULT put_MarkerSize(std::int32_t size) = 0;
    virtual HRESULT get_MarkerStep(std::int32_t* step) = 0;
    virtual HRESULT put_MarkerStep(std::int32_t step) = 0;
    // ClearLegend with CHART_SERLEG empties this text for all series at once.
    virtual HRESULT get_Legend(std::u16string* text) = 0;
    virtual HRESULT put_Legend(const std::u16string& text) = 0;

protected:
    // Protected and not virtual, so a holder cannot delete the object through the interface and
    // has to call Release. The other interfaces here follow the same rule.
    ~ICfxSeries() = default;
};

// One scale of the chart. In the model, axis 0 holds the values labelled at the left, axis 1 those
// labelled at the right, and axis 2 the categories.
class ICfxAxis : public IUnknown {
public:
    virtual HRESULT get_Visible(BOOL* visible) = 0;
    virtual HRESULT put_Visible(BOOL visible) = 0;
    virtual HRESULT get_Decimals(std::int32_t* decimals) = 0;
    virtual HRESULT put_Decimals(std::int32_t decimals) = 0;
    // On a value scale this is the distance between ticks. On the category axis it counts
    // categories per label, is cut to a whole number of at least 1 (2.7 becomes 2), and is doubled
    // when drawing as long as the labels do not fit.
    virtual HRESULT get_STEP(double* step) = 0;
    virtual HRESULT put_STEP(double step) = 0;
    // Automatic scales are worked out again by RecalcScale and by CloseData with COD_VALUES;
    // put_ValueEx itself does not ask for it.
    virtual HRESULT get_AutoScale(BOOL* automatic) = 0;
    virtual HRESULT put_AutoScale(BOOL automatic) = 0;
    virtual HRESULT get_Min(double* value) = 0;
    virtual HRESULT put_Min(double value) = 0;
    virtual HRESULT get_Max(double* value) = 0;
    virtual HRESULT put_Max(double value) = 0;
    // Labels outlast a ClearData call unless its mask is exactly CD_ALLDATA.
    virtual HRESULT get_Label(std::int32_t index, std::u16string* text) = 0;
    virtual HRESULT put_Label(std::int32_t index, const std::u16string& text) = 0;
    virtual HRESULT ClearLabels() = 0;
    virtual HRESULT ResetScale() = 0;
    virtual HRESULT SetScrollView(double minimum, double maximum) = 0;

protected:
    ~ICfxAxis() = default;
};

// One line across the plot. On axis 2 its value is measured in category widths from the left edge
// of the first category, so 1.5 is the middle of the second; on the other axes it is a value of
// that scale.
class ICfxConst : public IUnknown {
public:
    virtual HRESULT get_LineColor(COLORREF* color) = 0;
    virtual HRESULT put_LineColor(COLORREF color) = 0;
    virtual HRESULT get_Label(std::u16string* text) = 0;
    virtual HRESULT put_Label(const std::u16string& text) = 0;
    virtual HRESULT get_Axis(std::int32_t* axis) = 0;
    virtual HRESULT put_Axis(std::int32_t axis) = 0;
    // A line whose value is NaN or infinite is not drawn. A finite value outside the scale is
    // drawn at the nearer edge of the plot.
    virtual HRESULT get_Value(double* value) = 0;
    virtual HRESULT put_Value(double value) = 0;

protected:
    ~ICfxConst() = default;
};

// Has no call to add or remove lines: their number is set by OpenDataEx with COD_CONSTANTS, up to
// 64, and CD_CONSTANTLINES clears them.
class ICfxConstants : public IUnknown {
public:
    virtual HRESULT get_Count(std::int32_t* count) = 0;
    virtual HRESULT get_Item(std::int32_t index, ICfxConst** line) = 0;

protected:
    ~ICfxConstants() = default;
};

class ICfxLegendBox : public IUnknown {
public:
    // 0 top, 1 left, 2 bottom, 3 right.
    virtual HRESULT get_Docked(std::int32_t* docked) = 0;
    virtual HRESULT put_Docked(std::int32_t docked) = 0;

protected:
    ~ICfxLegendBox() = default;
};

// The control's main interface and also its identity: a query for IUnknown returns this same
// pointer. Calls such as put_ValueEx, put_Color and put_Gallery only mark the saved layout as out
// of date; it takes Refresh to have the host window painted again.
class IChartFX : public IUnknown {
public:
    // Data.
    virtual HRESULT ClearData(std::int32_t mask) = 0;
    virtual HRESULT OpenDataEx(std::int32_t type, std::int32_t count1, std::int32_t count2) = 0;
    // Pass the type that was opened. Only COD_VALUES, with or without COD_REMOVE, has the
    // automatic scales recomputed; other types just mark the layout as out of date.
    virtual HRESULT CloseData(std::int32_t type) = 0;
    virtual HRESULT ClearLegend(std::int32_t kind) = 0;
    // Indexes start at 0, series first. With 2 series of 5 points, series 0 to 1 and points 0 to 4
    // are accepted and anything else gives E_INVALIDARG.
    virtual HRESULT get_ValueEx(std::int32_t series, std::int32_t point, double* value) = 0;
    virtual HRESULT put_ValueEx(std::int32_t series, std::int32_t point, double value) = 0;
    virtual HRESULT get_Color(std::int32_t index, COLORREF* color) = 0;
    virtual HRESULT put_Color(std::int32_t index, COLORREF color) = 0;
    // The number of points in one series, not the total: 2 series of 5 points give 5.
    virtual HRESULT get_NValues(std::int32_t* count) = 0;
    virtual HRESULT get_NSeries(std::int32_t* count) = 0;
    // By COM convention the interface handed out carries a reference that the caller has to
    // release; this goes for the other part getters too.
    virtual HRESULT get_Series(std::int32_t index, ICfxSeries** series) = 0;
    virtual HRESULT get_Axis(std::int32_t index, ICfxAxis** axis) = 0;
    virtual HRESULT get_ConstantLine(ICfxConstants** lines) = 0;
    virtual HRESULT get_SerLegBoxObj(ICfxLegendBox** box) = 0;

    // Drawing and output.
    virtual HRESULT Refresh() = 0;
    virtual HRESULT RecalcScale() = 0;
    // Takes CHART_BITMAP only, and needs the CS_COPY bit in the style; without that bit the call
    // is refused with an access-denied code.
    virtual HRESULT Export(std::int32_t type, const std::u16string& data) = 0;
    virtual HRESULT PixelToValue(std::int32_t x, std::int32_t y, double* xValue, double* yValue, std::int32_t axis) = 0;

    // Whole-chart properties.
    virtual HRESULT get_Style(std::uint32_t* style) = 0;
    virtual HRESULT put_Style(std::uint32_t style) = 0;
    virtual HRESULT get_Gallery(std::int32_t* gallery) = 0;
    virtual HRESULT put_Gallery(std::int32_t gallery) = 0;
    virtual HRESULT get_MultipleColors(BOOL* on) = 0;
    virtual HRESULT put_MultipleColors(BOOL on) = 0;
    virtual HRESULT get_Chart3D(BOOL* on) = 0;
    virtual HRESULT put_Chart3D(BOOL on) = 0;
    virtual HRESULT get_View3D(BOOL* on) = 0;
    virtual HRESULT put_View3D(BOOL on) = 0;
    // 0 draws no axis lines and 2 draws the left and bottom ones. Other values frame the whole
    // plot when it is flat, and act like 2 when it has depth.
    virtual HRESULT get_AxesStyle(std::int32_t* style) = 0;
    virtual HRESULT put_AxesStyle(std::int32_t style) = 0;
    virtual HRESULT get_ContextMenus(BOOL* on) = 0;
    virtual HRESULT put_ContextMenus(BOOL on) = 0;
    virtual HRESULT get_LegendBox(BOOL* on) = 0;
    virtual HRESULT put_LegendBox(BOOL on) = 0;
    virtual HRESULT get_SerLegBox(BOOL* on) = 0;
    virtual HRESULT put_SerLegBox(BOOL on) = 0;
    virtual HRESULT get_PointLabels(BOOL* on) = 0;
    virtual HRESULT put_PointLabels(BOOL on) = 0;
    virtual HRESULT get_Scrollable(BOOL* on) = 0;
    virtual HRESULT put_Scrollable(BOOL on) = 0;
    virtual HRESULT get_ShowTips(BOOL* on) = 0;
    virtual HRESULT put_ShowTips(BOOL on) = 0;
    virtual HRESULT get_Zoom(BOOL* on) = 0;
    virtual HRESULT put_Zoom(BOOL on) = 0;
    virtual HRESULT get_AllowResize(BOOL* on) = 0;
    virtual HRESULT put_AllowResize(BOOL on) = 0;
    virtual HRESULT get_Border(BOOL* on) = 0;
    virtual HRESULT put_Border(BOOL on) = 0;
    virtual HRESULT get_BorderColor(COLORREF* color) = 0;
    virtual HRESULT put_BorderColor(COLORREF color) = 0;
    virtual HRESULT get_TopGap(std::int32_t* gap) = 0;
    virtual HRESULT put_TopGap(std::int32_t gap) = 0;
    virtual HRESULT get_BottomGap(std::int32_t* gap) = 0;
    virtual HRESULT put_BottomGap(std::int32_t gap) = 0;
    virtual HRESULT get_LeftGap(std::int32_t* gap) = 0;
    virtual HRESULT put_LeftGap(std::int32_t gap) = 0;
    virtual HRESULT get_RightGap(std::int32_t* gap) = 0;
    virtual HRESULT put_RightGap(std::int32_t gap) = 0;
    virtual HRESULT get_LineWidth(std::int32_t* width) = 0;
    virtual HRESULT put_LineWidth(std::int32_t width) = 0;
    virtual HRESULT get_LineStyle(std::int32_t* style) = 0;
    virtual HRESULT put_LineStyle(std::int32_t style) = 0;
    virtual HRESULT get_MarkerShape(std::int32_t* shape) = 0;
    virtual HRESULT put_MarkerShape(std::int32_t shape) = 0;
    virtual HRESULT get_MarkerSize(std::int32_t* size) = 0;
    virtual HRESULT put_MarkerSize(std::int32_t size) = 0;
    virtual HRESULT get_MarkerStep(std::int32_t* step) = 0;
    virtual HRESULT put_MarkerStep(std::int32_t step) = 0;
    virtual HRESULT get_Perspective(std::int32_t* value) = 0;
    virtual HRESULT put_Perspective(std::int32_t value) = 0;
    virtual HRESULT get_PointLabelAngle(std::int32_t* angle) = 0;
    virtual HRESULT put_PointLabelAngle(std::int32_t angle) = 0;
    virtual HRESULT get_PointLabelAlign(std::int32_t* align) = 0;
    virtual HRESULT put_PointLabelAlign(std::int32_t align) = 0;
    virtual HRESULT get_Volume(std::int32_t* volume) = 0;
    virtual HRESULT put_Volume(std::int32_t volume) = 0;
    virtual HRESULT get_WallWidth(std::int32_t* width) = 0;
    virtual HRESULT put_WallWidth(std::int32_t width) = 0;
    // Bit 1 horizontal lines, bit 2 vertical lines.
    virtual HRESULT get_Grid(std::int32_t* grid) = 0;
    // The bits follow the scales, not the direction on screen: in a Gantt chart bit 1 gives
    // upright lines at the value ticks and bit 2 level lines between the categories. 3 turns both
    // on.
    virtual HRESULT put_Grid(std::int32_t grid) = 0;
    // Fills the back wall of a plot with depth. A flat plot is filled with white instead.
    virtual HRESULT get_RGB3DBk(COLORREF* color) = 0;
    virtual HRESULT put_RGB3DBk(COLORREF color) = 0;
    virtual HRESULT get_RGBBk(COLORREF* color) = 0;
    virtual HRESULT put_RGBBk(COLORREF color) = 0;
    // Drawn centred below the category labels and together with them, so it disappears when axis 2
    // is hidden.
    virtual HRESULT get_HText(std::u16string* text) = 0;
    virtual HRESULT put_HText(const std::u16string& text) = 0;

    // Indexed properties: items 0 horizontal grid, 1 vertical grid; titles
    // 0 left, 1 right, 2 top, 3 bottom; fonts as titles, 4 X axis labels,
    // 5 Y axis labels, 10 secondary Y axis labels.
    virtual HRESULT get_ItemStyle(std::int32_t item, std::int32_t* style) = 0;
    virtual HRESULT put_ItemStyle(std::int32_t item, std::int32_t style) = 0;
    virtual HRESULT get_ItemColor(std::int32_t item, COLORREF* color) = 0;
    virtual HRESULT put_ItemColor(std::int32_t item, COLORREF color) = 0;
    virtual HRESULT get_Title(std::int32_t index, std::u16string* text) = 0;
    virtual HRESULT put_Title(std::int32_t index, const std::u16string& text) = 0;
    virtual HRESULT get_RGBFont(std::int32_t index, COLORREF* color) = 0;
    virtual HRESULT put_RGBFont(std::int32_t index, COLORREF color) = 0;
    virtual HRESULT get_Fonts(std::int32_t index, std::int32_t* font) = 0;
    virtual HRESULT put_Fonts(std::int32_t index, std::int32_t font) = 0;

protected:
    ~IChartFX() = default;
};

// What one event carries: the mouse position (client pixels), the hit type
// and the series and point under the mouse (-1 when none).
struct ChartEventParams {
    // DISPID_CHART_PREPAINT is sent with these defaults, so a sink should look at the event id
    // before it reads a position.
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t hitType = HIT_NONE;
    // Check for -1 before using this as an index: get_ValueEx refuses negative numbers.
    std::int32_t series = -1;
    std::int32_t point = -1;
};

// The chart's event interface, dispatched by event id (DISPID_CHART_*).
class IChartFXEvents : public IUnknown {
public:
    // Called directly from the control's drawing or mouse handling, which waits for it to return
    // and ignores the result. The parameters are only lent for the call, so a sink copies what it
    // wants to keep.
    virtual HRESULT Invoke(std::int32_t dispId, const ChartEventParams& params) = 0;

protected:
    ~IChartFXEvents() = default;
};

}  // namespace osl
