// The calls a chart sends to a control double, written down in order as
// texts such as "ValueEx 0 2 19" or "Series 1 Gallery 3", so that a test
// compares what was sent with a list.
#pragma once

#include <gmock/gmock.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/chart_mock.h"

namespace chart_test {

// Installs default actions with ON_CALL and adds no expectations, so on a strict mock the calls
// would still count as unexpected. The actions hold a pointer to this object, so it must stay in
// place and outlive the last call made on the chart.
class CallTrace {
public:
    // Records the data calls of the control, of its series 0 to
    // seriesCount - 1 and of the X axis.
    explicit CallTrace(MockChartFX& chart, int seriesCount = 8) {
        using testing::_;
        ON_CALL(chart, ClearData(_)).WillByDefault([this](std::int32_t mask) { return Add("ClearData", mask); });
        ON_CALL(chart, OpenDataEx(_, _, _)).WillByDefault([this](std::int32_t type, std::int32_t a, std::int32_t b) {
            // The sizes are set only when the low byte is exactly COD_VALUES, whatever the higher
            // bits hold. Opening another kind of data is recorded but leaves the counts alone.
            if ((type & osl::COD_VALUES) != 0 && (type & 0xFF) == osl::COD_VALUES)
                seriesOpened = a, pointsOpened = b;
            return Add("OpenDataEx", type, a, b);
        });
        ON_CALL(chart, CloseData(_)).WillByDefault([this](std::int32_t type) { return Add("CloseData", type); });
        ON_CALL(chart, put_ValueEx(_, _, _)).WillByDefault([this](std::int32_t s, std::int32_t p, double v) {
            // Kept apart from the text so that get_ValueEx can answer it later; a second write to
            // the same point replaces the first.
            values[{s, p}] = v;
            return Add("ValueEx", s, p, v);
        });
        // The control's answers follow what was sent, as the real one's do.
        ON_CALL(chart, get_ValueEx(_, _, _)).WillByDefault([this](std::int32_t s, std::int32_t p, double* v) {
            // A point that was not written reads as 0.0. Reads are answered but not recorded.
            const auto found = values.find({s, p});
            *v = found != values.end() ? found->second : 0.0;
            return osl::S_OK;
        });
        ON_CALL(chart, get_NSeries(_)).WillByDefault([this](std::int32_t* count) {
            *count = seriesOpened;
            return osl::S_OK;
        });
        ON_CALL(chart, get_NValues(_)).WillByDefault([this](std::int32_t* count) {
            *count = pointsOpened;
            return osl::S_OK;
        });
        ON_CALL(chart, put_Color(_, _)).WillByDefault([this](std::int32_t index, osl::COLORREF colour) {
            return Add("Color", index, static_cast<double>(colour));
        });
        ON_CALL(chart, put_Gallery(_)).WillByDefault([this](std::int32_t gallery) { return Add("Gallery", gallery); });
        ON_CALL(chart, RecalcScale()).WillByDefault([this] { return Add("RecalcScale"); });
        // Series() makes the doubles here, before the chart asks for them. A series at seriesCount
        // or beyond is still handed out, but its calls leave no text.
        for (int index = 0; index < seriesCount; ++index) {
            const std::string name = "Series " + std::to_string(index);
            MockCfxSeries& series = chart.Series(index);
            ON_CALL(series, put_Gallery(_)).WillByDefault([this, name](std::int32_t v) {
                return Add(name + " Gallery", v);
            });
            ON_CALL(series, put_YFrom(_, _)).WillByDefault([this, name](std::int32_t p, double v) {
                return Add(name + " YFrom", p, v);
            });
            ON_CALL(series, put_Volume(_)).WillByDefault([this, name](std::int32_t v) {
                return Add(name + " Volume", v);
            });
            ON_CALL(series, put_YAxis(_)).WillByDefault([this, name](std::int32_t v) {
                return Add(name + " YAxis", v);
            });
            ON_CALL(series, put_Stacked(_)).WillByDefault([this, name](std::int32_t v) {
                return Add(name + " Stacked", v);
            });
            ON_CALL(series, put_MarkerShape(_)).WillByDefault([this, name](std::int32_t v) {
                return Add(name + " MarkerShape", v);
            });
            ON_CALL(series, put_MarkerSize(_)).WillByDefault([this, name](std::int32_t v) {
                return Add(name + " MarkerSize", v);
            });
            ON_CALL(series, put_MarkerStep(_)).WillByDefault([this, name](std::int32_t v) {
                return Add(name + " MarkerStep", v);
            });
        }
        MockCfxAxis& xAxis = chart.Axis(2);
        ON_CALL(xAxis, ClearLabels()).WillByDefault([this] { return Add("ClearLabels"); });
        // Each UTF-16 unit is cut to one char, which suits ASCII labels: index 0 with Q1 gives
        // "Label 0 Q1".
        ON_CALL(xAxis, put_Label(_, _)).WillByDefault([this](std::int32_t index, const std::u16string& text) {
            return Add("Label " + std::to_string(index) + " " + std::string(text.begin(), text.end()));
        });
    }

    // The calls whose text starts with prefix, in order.
    std::vector<std::string> Starting(const std::string& prefix) const {
        // This is a plain prefix test: with eleven or more series traced, "Series 1" also finds
        // "Series 10" unless the space after the number is included.
        std::vector<std::string> found;
        for (const std::string& call : calls)
            if (call.compare(0, prefix.size(), prefix) == 0)
                found.push_back(call);
        return found;
    }
    // Empties the list only; stored values and sizes stay, so the control goes on answering from
    // the data sent before.
    void Clear() { calls.clear(); }

    std::vector<std::string> calls;
    std::map<std::pair<std::int32_t, std::int32_t>, double> values;
    // Zero until values are opened, so a chart that has sent nothing is told it has no series.
    std::int32_t seriesOpened = 0;
    std::int32_t pointsOpened = 0;

private:
    template <class... Numbers>
    osl::HRESULT Add(const std::string& name, Numbers... numbers) {
        std::string call = name;
        // Naming the list type lets an empty pack compile, as RecalcScale needs. Doubles hold
        // 32-bit integers and colours exactly.
        for (double number : std::initializer_list<double>{static_cast<double>(numbers)...}) {
            char text[32];
            // 17 significant digits keep different doubles apart: 19 prints as 19, but 0.1 as
            // 0.10000000000000001. The longest result still fits the buffer.
            std::snprintf(text, sizeof(text), " %.17g", number);
            call += text;
        }
        calls.push_back(call);
        return osl::S_OK;
    }
};

}  // namespace chart_test
