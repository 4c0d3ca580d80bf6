// Chart property writes from outside bytes, as a form definition's
// attributes and scripts make them: each step is an id byte, a mode byte
// (bit 0 initialising, bit 1 apply all afterwards) and a length byte
// followed by that many text bytes, one UTF-16 unit each. Writes go to a
// real chart control. A write answers success, -1 for an id the chart does
// not own, or an enumerated error; a flag reads back as 0 or 1; an
// enumerated property never reads back a value it did not have.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "osl/activex/class_registry.h"
#include "osl/activex/com_ptr.h"
#include "properties/chart_properties.h"
#include "ze_component_tables.h"

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

class Host : public Ze_ChartPropertyHost {
public:
    osl::IChartFX* GetChartControl() override { return chart.Get(); }
    bool IsChartInitialising() const override { return initialising; }
    Ze_WString GetChartComponentId() const override { return Ze_WString(u"chart"); }
    void ReportComFailure(osl::HRESULT) override {}
    void ApplySeriesLegends() override {}

    osl::ComPtr<osl::IChartFX> chart;
    bool initialising = false;
};

const tag_ZE_PROPINFO* RowOf(int id) {
    for (const tag_ZE_PROPINFO& row : ze_chart_rows::kRows) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Host host;
    if (osl::FAILED(osl::CoCreateInstance(osl::CLSID_ChartFX, nullptr, osl::CLSCTX_INPROC_SERVER, osl::IID_IChartFX,
                                          host.chart.Out())))
        return 0;
    Ze_ChartProperties props(host);
    props.SetDefaults();
    std::size_t at = 0;
    while (at + 3 <= size) {
        const int id = data[at] % 64;
        const int mode = data[at + 1];
        const std::size_t length = data[at + 2];
        at += 3;
        std::u16string text;
        for (; text.size() < length && at < size; ++at)
            text.push_back(static_cast<char16_t>(data[at]));

        host.initialising = (mode & 1) != 0;
        const tag_ZE_PROPINFO* row = RowOf(id);
        Ze_Variant before;
        props.Read(id, before);
        const Ze_Result result = props.Write(id, Ze_Variant(text.c_str(), static_cast<int>(text.size())));
        const int code = result.GetLastCode();
        Check(row != nullptr ? (code == 0 || row->type == 15 || id == ZE_CHART_PROP_MARKERSHAPE ||
                                id == ZE_CHART_PROP_POINTLABELALIGN)
                             : code == -1);
        Ze_Variant after;
        Check(props.Read(id, after).GetLastCode() == (row != nullptr ? 0 : -1));
        if (row != nullptr && row->type == 2 && id != ZE_CHART_PROP_POINTLABELS)
            Check(after.ToInteger() == 0 || after.ToInteger() == 1);
        if (code != 0)
            Check(after.ToString().Compare(before.ToString()) == 0);
        if ((mode & 2) != 0)
            props.ApplyAll();
    }
    return 0;
}
