// What the chart property tests share: a host that hands out a strict mock
// of the control (or none), says whether the component is initialising and
// records failure reports (legend requests are mocked), and small readers of the
// values the properties answer.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "properties/chart_properties.h"
#include "support/chart_mock.h"

namespace chart_props_test {

using chart_test::MockChartFX;
using testing::StrictMock;

// Control is StrictMock<MockChartFX> where every call must be expected,
// NiceMock<MockChartFX> where a test looks at a few calls only.
template <class Control>
class BasicFakeHost : public Ze_ChartPropertyHost {
public:
    osl::IChartFX* GetChartControl() override { return withControl ? &control : nullptr; }
    bool IsChartInitialising() const override { return initialising; }
    Ze_WString GetChartComponentId() const override { return Ze_WString(u"chart1"); }
    void ReportComFailure(osl::HRESULT result) override { reports.push_back(result); }
    MOCK_METHOD(void, ApplySeriesLegends, (), (override));

    Control control;
    bool withControl = true;
    bool initialising = false;
    std::vector<osl::HRESULT> reports;
};

using FakeHost = BasicFakeHost<StrictMock<MockChartFX>>;

// A fixture with a running chart: past initialising, control present.
class ChartPropertiesTest : public testing::Test {
protected:
    Ze_Result Write(int id, const char16_t* text) { return props.Write(id, Ze_Variant(text)); }

    Ze_Variant Read(int id) {
        Ze_Variant out;
        EXPECT_EQ(props.Read(id, out).GetLastCode(), 0) << "id " << id;
        return out;
    }

    // Writes while initialising, when nothing reaches the control.
    void Store(int id, const char16_t* text) {
        host.initialising = true;
        EXPECT_EQ(Write(id, text).GetLastCode(), 0) << "id " << id;
        host.initialising = false;
    }

    StrictMock<FakeHost> host;
    Ze_ChartProperties props{host};
};

inline std::u16string TextOf(const Ze_Variant& value) {
    const Ze_WString text = value.ToString();
    return std::u16string(static_cast<const char16_t*>(text), static_cast<std::size_t>(text.GetLength()));
}

inline std::string Narrow(const char16_t* text) {
    std::string out;
    for (; text != nullptr && *text != 0; ++text)
        out.push_back(*text < 0x80 ? static_cast<char>(*text) : '?');
    return out;
}

}  // namespace chart_props_test
