// The data filling of the chart control.
#include "chart_fill.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "chart_com_slot.h"
#include "osl/activex/com_ptr.h"
#include "osl/kernel/debug_output.h"
#include "ze_exprdataset.h"
#include "ze_helper_block.h"

namespace ze_chart {

namespace {

// Pushes a dataset into the chart control: values first, then point colours, X labels, and series
// attributes and legends. FillSeries opens the control's value channel and records the outcome in
// m_valuesOpen; FillColors does nothing unless that succeeded, so it has to run afterwards. Series
// marked as price parts are written and coloured by their price slot, the others by their
// position. Control indexes are 32-bit, so products are computed in 64 bits and checked against
// this limit.
constexpr std::int64_t kMaxIndex = std::numeric_limits<std::int32_t>::max();

std::u16string Text(const Ze_WString& text) {
    return std::u16string(static_cast<const char16_t*>(text), static_cast<std::size_t>(text.GetLength()));
}

osl::COLORREF ColourOf(const Ze_WString& text) {
    return ZeStringToColor(text);
}

}  // namespace

// Where the colour of an ordinary series entry comes from: a column of the
// dataset (one colour per row) or the entry's own colour text.
struct Ze_ChartFill::ColourSource {
    // A negative value means there is no colour column, and the fixed colour applies.
    int column = -1;
    osl::COLORREF fixed = 0;
};

Ze_ChartFill::Ze_ChartFill(osl::IChartFX& chart, const std::vector<Ze_ChartSeries>& series, const Ze_ExprDataset& data,
                           Ze_ChartPropertyHost& host)
    : m_chart(chart), m_series(series), m_data(data), m_host(host) {
    // The slots are parsed once here because FillPointColours needs them for every entry of every
    // point. They stay parallel to m_series, so that list must not change while the fill is in
    // use.
    m_priceSlots.reserve(series.size());
    for (const Ze_ChartSeries& entry : series)
        m_priceSlots.push_back(ze_chart_series::PriceSlot(entry.exattr));
}

osl::COLORREF Ze_ChartFill::ColumnColour(const Ze_WString& text) {
    // Enough for any sensible palette; texts past it are parsed each time.
    constexpr std::size_t kMaxTexts = 1024;
    // A view is enough for the lookup, so a text already in the map costs no string copy; only a
    // new entry makes one.
    const std::u16string_view key(static_cast<const char16_t*>(text), static_cast<std::size_t>(text.GetLength()));
    const auto found = m_columnColours.find(key);
    if (found != m_columnColours.end())
        return found->second;
    const osl::COLORREF colour = ColourOf(text);
    if (m_columnColours.size() < kMaxTexts)
        m_columnColours.emplace(std::u16string(key), colour);
    return colour;
}

bool Ze_ChartFill::Succeeded(osl::HRESULT result, unsigned site) {
    if (osl::SUCCEEDED(result))
        return true;
    // Each site reports its first failure only. If the same call fails for 10000 points, the host
    // hears of it once, while the caller still gets false every time.
    if (std::find(m_reportedSites.begin(), m_reportedSites.end(), site) == m_reportedSites.end()) {
        m_reportedSites.push_back(site);
        m_host.ReportComFailure(result);
    }
    return false;
}

const Ze_ChartSeries& Ze_ChartFill::Entry(std::int64_t index) const {
    // An index outside the list gives the blank entry, so the colour code can ask for entries 0, 1
    // and 3 without checking how many series there are.
    return index >= 0 && index < static_cast<std::int64_t>(m_series.size()) ? m_series[static_cast<std::size_t>(index)]
                                                                            : m_blank;
}

void Ze_ChartFill::ResetAxisScales() {
    // These are the y, y2 and x axes.
    for (std::int32_t index = 0; index < 3; ++index) {
        osl::ComPtr<osl::ICfxAxis> axis;
        if (Succeeded(m_chart.get_Axis(index, Slot(axis))) && axis)
            (void)Succeeded(axis->ResetScale());
    }
}

void Ze_ChartFill::FillSeries() {
    const std::int64_t count = static_cast<std::int64_t>(m_series.size());
    const std::int32_t rows = m_data.GetRowCount();
    ResetAxisScales();
    (void)Succeeded(m_chart.ClearData(osl::CD_VALUES));
    (void)Succeeded(m_chart.ClearLegend(osl::CHART_SERLEG));
    // More series than an index can name cannot be opened at all.
    m_valuesOpen = count <= kMaxIndex && Succeeded(m_chart.OpenDataEx(osl::COD_VALUES | osl::COD_REMOVE,
                                                                      static_cast<std::int32_t>(count), rows));
    // The flag stays false here, which also keeps FillColors from touching the control.
    if (!m_valuesOpen)
        return;
    // The first series alone decides whether the whole chart is filled as a Gantt chart.
    const bool gantt = count > 0 && m_series[0].type.ToInteger() == ze_chart_series::kGanttType;
    // A Gantt chart needs a second channel for the start values that WriteSeriesValues puts with
    // put_YFrom. Both channels stay open during the loop and are closed after it.
    if (gantt) {
        (void)Succeeded(m_chart.put_Gallery(osl::GALLERY_GANTT));
        (void)Succeeded(m_chart.OpenDataEx(osl::COD_INIVALUES, static_cast<std::int32_t>(count), rows));
    }
    // The narrowing is sound because m_valuesOpen is true only when count is at most kMaxIndex.
    for (std::int32_t index = 0; index < static_cast<std::int32_t>(count); ++index)
        WriteSeriesValues(index, rows);
    if (count > 0) {
        osl::ComPtr<osl::ICfxSeries> first;
        std::int32_t gallery = 0;
        if (Succeeded(m_chart.get_Series(0, Slot(first))) && first)
            (void)Succeeded(first->get_Gallery(&gallery));
        char line[32];
        std::snprintf(line, sizeof(line), "Type3: %d\n", static_cast<int>(gallery));
        osl::OutputDebugStringW(Ze_WString(line, -1, 0));
    }
    (void)Succeeded(m_chart.CloseData(osl::COD_VALUES));
    if (gantt)
        (void)Succeeded(m_chart.CloseData(osl::COD_INIVALUES));
}

void Ze_ChartFill::WriteSeriesValues(std::int32_t index, std::int32_t rows) {
    const Ze_ChartSeries& entry = m_series[static_cast<std::size_t>(index)];
    const int column = m_data.ColumnIndex(entry.column);
    const int priceSlot = m_priceSlots[static_cast<std::size_t>(index)];
    const int type = entry.type.ToInteger();
    // A price slot takes precedence: a series that has one is written as an ordinary value even if
    // its type is Gantt.
    const bool startValues = priceSlot < 0 && type == ze_chart_series::kGanttType;
    osl::ComPtr<osl::ICfxSeries> series;
    // The series object is fetched once before the row loop, since put_YFrom is a call on the
    // series and not on the chart.
    if (startValues && (!Succeeded(m_chart.get_Series(index, Slot(series))) || !series))
        return;
    for (std::int32_t row = 0; row < rows; ++row) {
        // A missing column or cell reads as 0; so does a cell that is no number.
        const double value = column >= 0 ? m_data.GetColumn(row, column).ToDouble() : 0.0;
        // A price series goes to its slot and not to its place in the list: an entry with slot 2
        // fills control series 2 even if it is listed first.
        if (priceSlot >= 0)
            (void)Succeeded(m_chart.put_ValueEx(priceSlot, row, value));
        else if (startValues)
            (void)Succeeded(series->put_YFrom(row, value));
        else
            (void)Succeeded(m_chart.put_ValueEx(index, row, value));
    }
    // A Gantt series gets no gallery of its own; FillSeries sets the gallery for the whole chart.
    if (type == ze_chart_series::kGanttType)
        return;
    osl::ComPtr<osl::ICfxSeries> drawn;
    if (Succeeded(m_chart.get_Series(index, Slot(drawn))) && drawn)
        (void)Succeeded(drawn->put_Gallery(ze_chart_series::GalleryOfType(type)));
}

void Ze_ChartFill::FillColors(const Ze_ExprDataset* colourData, int& multipleColors) {
    // Without opened values there are no points to colour.
    if (!m_valuesOpen)
        return;
    std::int32_t points = 0;
    std::int32_t seriesCount = 0;
    (void)Succeeded(m_chart.get_NValues(&points));
    (void)Succeeded(m_chart.get_NSeries(&seriesCount));
    (void)Succeeded(m_chart.ClearData(osl::CD_COLORSANDPATTERNS));
    // The caller's stored setting is changed together with the control's, so that the two agree.
    multipleColors = 1;
    (void)Succeeded(m_chart.put_MultipleColors(1));
    // The product is taken in 64 bits: 100000 points of 30000 series make 3000000000 entries,
    // which is past kMaxIndex and would overflow a 32-bit product. In that case no colours are
    // written.
    const std::int64_t entries = static_cast<std::int64_t>(points) * seriesCount;
    if (points <= 0 || seriesCount <= 0 || entries > kMaxIndex ||
        !Succeeded(m_chart.OpenDataEx(osl::COD_COLORS, static_cast<std::int32_t>(entries), 0)))
        return;
    // The colour of an ordinary entry is taken at its index modulo the
    // number of series: resolve each position once.
    std::vector<ColourSource> sources(static_cast<std::size_t>(seriesCount));
    for (std::int32_t position = 0; position < seriesCount; ++position) {
        const Ze_WString& text = Entry(position).color;
        ColourSource& source = sources[static_cast<std::size_t>(position)];
        // A colour text is first tried as a column name of colourData. Only when no column is
        // found does the text itself, parsed into fixed, give the colour.
        source.column = colourData != nullptr && !text.IsEmpty() ? colourData->ColumnIndex(text) : -1;
        source.fixed = ColourOf(text);
    }
    // Both variables live outside the loop because FillPointColours hands them on from point to
    // point.
    bool priceSeen = false;
    double open = 0;
    for (std::int32_t point = 0; point < points; ++point)
        FillPointColours(point, sources, colourData, priceSeen, open);
    (void)Succeeded(m_chart.CloseData(osl::COD_COLORS));
}

void Ze_ChartFill::FillPointColours(std::int32_t point, const std::vector<ColourSource>& sources,
                                    const Ze_ExprDataset* colourData, bool& priceSeen, double& open) {
    const std::int64_t count = static_cast<std::int64_t>(m_series.size());
    // Colours lie point by point, one entry per series, so with 5 series the colours of point 2
    // start at 10.
    const std::int64_t base = static_cast<std::int64_t>(point) * count;
    const std::int64_t seriesCount = static_cast<std::int64_t>(sources.size());
    // Counts the ordinary entries of this point, starting at 1; price entries do not advance it.
    std::int64_t k = 1;
    for (std::int64_t entry = 0; entry < count; ++entry) {
        std::int64_t index = 0;
        osl::COLORREF colour = 0;
        // Price entries take fixed places after base. With 5 series, four of them price parts
        // listed first, point 2 has its price colours at 10 to 13.
        switch (m_priceSlots[static_cast<std::size_t>(entry)]) {
        case 0: index = base, colour = ColourOf(Entry(0).color); break;
        case 1:
            // The opening value is read back from the control and kept for slot 2, so the slot 1
            // entry has to come before the slot 2 entry in the series list.
            index = base + 1, colour = ColourOf(Entry(1).color);
            (void)Succeeded(m_chart.get_ValueEx(1, point, &open));
            break;
        case 2: {
            double close = 0;
            (void)Succeeded(m_chart.get_ValueEx(2, point, &close));
            index = base + 2;
            // A rise takes the colour of entry 0, a fall that of entry 1, and no change gives 0.
            // With open 100 and close 105, entry 0 is used.
            colour = close > open ? ColourOf(Entry(0).color) : close < open ? ColourOf(Entry(1).color) : 0;
            break;
        }
        case 3: index = base + 3, colour = ColourOf(Entry(3).color); break;
        default: {
            // Once a price entry was seen, ordinary entries start after the four price places. In
            // the example of 5 series, point 2 gives 10 + 1 + 3 = 14 for the first one. With 3
            // series and no price entry, point 2 has base 6 and gives 6, 7 and 8.
            index = priceSeen ? base + k + 3 : base + k - 1;
            ++k;
            // FillColors returns early when the control has no series, so seriesCount is above 0
            // here. Index 14 with 5 series takes source 4.
            const ColourSource& source = sources[static_cast<std::size_t>(index % seriesCount)];
            // The point number serves as the row, so a colour column gives each point its own
            // colour.
            colour = source.column >= 0 && colourData != nullptr
                         ? ColumnColour(colourData->GetColumn(point, source.column).ToString())
                         : source.fixed;
            // The check in FillColors used the control's series count, while base uses the size of
            // m_series; the index is therefore checked again before it is narrowed.
            if (index <= kMaxIndex)
                (void)Succeeded(m_chart.put_Color(static_cast<std::int32_t>(index), colour));
            // Skips the shared ending below, which would mark a price entry as seen and write the
            // colour a second time.
            continue;
        }
        }
        priceSeen = true;
        if (index <= kMaxIndex)
            (void)Succeeded(m_chart.put_Color(static_cast<std::int32_t>(index), colour));
    }
}

void Ze_ChartFill::FillXLabels(const Ze_WString& labelColumn) {
    const std::int32_t rows = m_data.GetRowCount();
    osl::ComPtr<osl::ICfxAxis> axis;
    if (!Succeeded(m_chart.get_Axis(2, Slot(axis))) || !axis)
        return;
    (void)Succeeded(axis->ClearLabels());
    // Without a label column the loop still runs and gives each row an empty label.
    const int column = labelColumn.IsEmpty() ? -1 : m_data.ColumnIndex(labelColumn);
    for (std::int32_t row = 0; row < rows; ++row) {
        const Ze_WString text = column >= 0 ? m_data.GetColumn(row, column).ToString() : Ze_WString();
        (void)Succeeded(axis->put_Label(row, Text(text)));
    }
}

void Ze_ChartFill::ApplySeriesAttributes() {
    std::int32_t count = 0;
    (void)Succeeded(m_chart.get_NSeries(&count));
    // The control's own count sets the range; a control series past the end of the definition gets
    // the attributes of the blank entry.
    for (std::int32_t index = 0; index < count; ++index) {
        osl::ComPtr<osl::ICfxSeries> series;
        if (!Succeeded(m_chart.get_Series(index, Slot(series))) || !series)
            continue;
        const Ze_ChartSeries& entry = Entry(index);
        (void)Succeeded(series->put_Volume(entry.volume.ToInteger()));
        const int axis = ze_chart_series::AxisIndex(entry.axis);
        // An axis name that AxisIndex does not know leaves the series on its current axis.
        if (axis >= 0)
            (void)Succeeded(series->put_YAxis(axis));
        // The stacked setting is sent only for types that can be stacked.
        if (ze_chart_series::IsStackable(entry.type.ToInteger()))
            (void)Succeeded(series->put_Stacked(entry.stacked.ToInteger()));
        (void)Succeeded(series->put_MarkerShape(ze_chart_series::MarkerShapeCode(entry.shape)));
        (void)Succeeded(series->put_MarkerSize(entry.size.ToInteger()));
        (void)Succeeded(series->put_MarkerStep(entry.step.ToInteger()));
    }
}

// Legends are set from the control's series count, with an empty legend for series past the end of
// the list. This is a free function without the per-site record of Ze_ChartFill, so it collects
// the first failure and reports that one at the end; later series are still tried after a failure.
void ApplySeriesLegends(osl::IChartFX& chart, const std::vector<Ze_ChartSeries>& series, Ze_ChartPropertyHost& host) {
    std::int32_t count = 0;
    osl::HRESULT failure = chart.get_NSeries(&count);
    // A failed count makes the loop empty, and the failure itself is reported below.
    if (osl::FAILED(failure))
        count = 0;
    for (std::int32_t index = 0; index < count; ++index) {
        osl::ComPtr<osl::ICfxSeries> part;
        osl::HRESULT result = chart.get_Series(index, Slot(part));
        if (osl::SUCCEEDED(result) && part) {
            const Ze_WString legend = static_cast<std::size_t>(index) < series.size()
                                          ? series[static_cast<std::size_t>(index)].text
                                          : Ze_WString();
            result = part->put_Legend(Text(legend));
        }
        // Only the first failure is kept, so a later one does not replace it.
        if (osl::FAILED(result) && osl::SUCCEEDED(failure))
            failure = result;
    }
    if (osl::FAILED(failure))
        host.ReportComFailure(failure);
}

}  // namespace ze_chart
