// The chart's contents definition: setting it from text or from an
// element, writing it back, and reading it into the dataset id, the label
// column, the series and the stored chart settings.
#include "chart.h"
#include "chart_com_slot.h"
#include "chart_definition.h"
#include "ze_dataset_codes.h"
#include "ze_domelement.h"
#include "ze_xmldom.h"

namespace {

// The first element of a parsed document (declarations and comments
// aside), or null.
const Ze_DOMElement* FirstElement(const Ze_DOMElemList& list) {
    for (int i = 0; i < list.Count(); ++i) {
        const Ze_DOMElement* item = list.GetItem(i);
        if (item != nullptr && ze_chart_definition::IsElement(*item))
            return item;
    }
    return nullptr;
}

}  // namespace

Ze_Result ZeChart::SetContents(Ze_WString& text) {
    Ze_Result result;
    // Parsed apart first: a definition that does not parse, or has no
    // element, leaves the stored one, the series and the chart as they were.
    Ze_XmlDOM parsed(1, 1, 0);
    if (parsed.Load(text, text.GetLength()) == 0 || FirstElement(parsed) == nullptr) {
        result.AddMsg(ze_ErrXmlUnparsed, text);
        result.AddMsg(ze_ErrContentsElement, GetID());
        return result;
    }
    ContentsDocument() = parsed;
    if (const Ze_DOMElement* definition = StoredDefinition())
        (void)ReadDefinition(*definition);
    Refill();
    return result;
}

Ze_Result ZeChart::SetContents(const Ze_DOMElement* element) {
    ContentsDocument().Clear();
    if (element == nullptr)
        return {};
    (void)ContentsDocument().Add(element, nullptr);
    Ze_Result result = ReadDefinition(*element);
    if (result.GetLastCode() != 0)
        result.AddMsg(ze_ErrContentsElement, GetID());
    else
        Refill();
    return result;
}

const Ze_XmlDOM* ZeChart::GetContents() {
    return &GetContentsDocument();
}

Ze_Result ZeChart::GetContents(Ze_WString& text) {
    Ze_Result result;
    if (GetContentsDocument().Save(text, ZE_XML_ENCODE, ZE_XML_PRETTY, 0) == 0)
        result.AddMsg(ze_ErrContentsText, GetID());
    return result;
}

const Ze_DOMElement* ZeChart::StoredDefinition() const {
    return FirstElement(GetContentsDocument());
}

Ze_Result ZeChart::ReadDefinition(const Ze_DOMElement& root) {
    namespace definition = ze_chart_definition;
    if (m_chart)
        (void)Succeeded(m_chart->ClearData(osl::CD_ALLDATA));
    m_series.clear();
    Ze_Result result;
    for (int i = 0; i < root.children.Count(); ++i) {
        const Ze_DOMElement* child = root.children.GetItem(i);
        if (child == nullptr || !definition::IsElement(*child))
            continue;
        if (definition::IsNamed(*child, u"Dataset")) {
            m_datasetId = definition::Attribute(*child, u"Value");
        } else if (definition::IsNamed(*child, u"Series")) {
            m_series.push_back(definition::ReadSeries(*child));
            result = AddBind(m_datasetId, m_series.back().column, nullptr);
        } else if (definition::IsNamed(*child, u"XLabelCol")) {
            const Ze_WString column = definition::Attribute(*child, u"Column");
            if (!column.IsEmpty())
                m_labelColumn = column;
            result = AddBind(m_datasetId, m_labelColumn, nullptr);
        } else if (!definition::ReadSetting(*child, m_properties.State())) {
            ResetAxesFromControl();
        }
    }
    return result;
}

// An element of no known name puts both Y axes back to what the control
// shows: the Y axis visible, the secondary one hidden.
void ZeChart::ResetAxesFromControl() {
    Ze_ChartPropertyState& state = m_properties.State();
    const auto readAxis = [this](std::int32_t index, double& max, double& step, std::int16_t& decimals) {
        osl::ComPtr<osl::ICfxAxis> axis;
        if (!m_chart) {
            ReportComFailure(osl::E_POINTER);
            return;
        }
        if (!Succeeded(m_chart->get_Axis(index, ze_chart::Slot(axis))) || !axis)
            return;
        std::int32_t places = 0;
        (void)Succeeded(axis->get_Max(&max));
        (void)Succeeded(axis->get_STEP(&step));
        if (Succeeded(axis->get_Decimals(&places)))
            decimals = static_cast<std::int16_t>(places);
    };
    state.yAxisVisible = 1;
    readAxis(0, state.yAxisMax, state.yAxisStep, state.yAxisDecimal);
    m_properties.ApplyYAxisVisible();
    state.y2AxisVisible = 0;
    readAxis(1, state.y2AxisMax, state.y2AxisStep, state.y2AxisDecimal);
    m_properties.ApplyY2AxisVisible();
}
