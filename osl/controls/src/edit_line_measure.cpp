// Measuring a single-line edit's text in chunks around a point.
#include "edit_line_measure_internal.h"

#include <algorithm>

#include "edit_internal.h"

namespace osl::controls_detail {
namespace {

// Units measured at a time: a few screens' worth of characters.
constexpr int kChunk = 256;
// The most units measured for one question: characters without width (a
// run of marks or controls) never make a screen's worth, so they alone
// bound how far the measuring goes.
constexpr int kMostMeasured = 8192;

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

LineMeasure::LineMeasure(HWND hwnd, const EditState& state)
    : m_state(state), m_text(state.model.Text()), m_password(HasStyle(hwnd, ES_PASSWORD)), m_dc(hwnd, state.font) {
    SIZE size{0, 0};
    GetTextExtentPoint32W(m_dc.dc(), u"Ay", 2, &size);
    m_height = size.cy;
}

std::u16string LineMeasure::Part(int from, int to) const {
    return ShownPart(m_state, m_password, from, to);
}

int LineMeasure::PairStart(int index) const {
    const bool inside = index > 0 && index < Length() && IsLowSurrogate(m_text[static_cast<std::size_t>(index)]);
    return inside ? index - 1 : index;
}

int LineMeasure::Width(int from, int to) {
    return MeasurePrefixWidths(m_dc.dc(), Part(from, to)).back();
}

std::vector<int> LineMeasure::Forward(int from, int limit) {
    std::vector<int> widths{0};
    int pos = from;
    while (pos < Length() && widths.back() <= limit && pos - from < kMostMeasured) {
        int end = std::min(Length(), pos + kChunk);
        if (end < Length() && IsLowSurrogate(m_text[static_cast<std::size_t>(end)]))
            ++end;
        const std::vector<int> part = MeasurePrefixWidths(m_dc.dc(), Part(pos, end));
        const int base = widths.back();
        for (std::size_t k = 1; k < part.size(); ++k)
            widths.push_back(base + part[k]);
        pos = end;
    }
    return widths;
}

std::pair<int, int> LineMeasure::StartSpanning(int end, int span) {
    if (span <= 0)
        return {end, 0};
    int sum = 0;
    int pos = end;
    while (pos > 0 && end - pos < kMostMeasured) {
        const int start = PairStart(std::max(0, pos - kChunk));
        const std::vector<int> part = MeasurePrefixWidths(m_dc.dc(), Part(start, pos));
        const int total = part.back();
        for (int k = pos - 1; k >= start; --k) {
            if (IsLowSurrogate(m_text[static_cast<std::size_t>(k)]))
                continue;
            const int width = sum + total - part[static_cast<std::size_t>(k - start)];
            if (width >= span)
                return {k, width};
        }
        sum += total;
        pos = start;
    }
    return {pos, sum};
}

}  // namespace osl::controls_detail
