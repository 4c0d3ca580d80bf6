// The readers of the elements of a chart contents definition.
#include "chart_definition.h"

#include <cmath>
#include <cstdint>

#include "ze_domelement.h"
#include "ze_helper_block.h"

namespace ze_chart_definition {

namespace {

// The text, or the default when the text is empty.
Ze_WString Or(Ze_WString text, const char16_t* fallback) {
    return text.IsEmpty() ? Ze_WString(fallback) : text;
}

// Attribute gives an empty text for an absent attribute, so absent and empty both take the
// fallback. Any other text goes through ToInteger, even if it is no number.
int IntegerOr(const Ze_DOMElement& element, const char16_t* name, int fallback) {
    const Ze_WString text = Attribute(element, name);
    return text.IsEmpty() ? fallback : text.ToInteger();
}

// A 16-bit stored integer, kept when the attribute is empty.
void KeepOrSet(const Ze_DOMElement& element, const char16_t* name, std::int16_t& stored) {
    const Ze_WString text = Attribute(element, name);
    if (!text.IsEmpty())
        stored = static_cast<std::int16_t>(text.ToInteger());
}

// The number truncated to a whole one and kept in 16 bits (0 for a text
// that is no finite number).
double WholeIn16Bits(double value) {
    // The check comes before the cast because converting a double outside the 32-bit range, or a
    // NaN, to an integer is undefined. Inside the range the fraction is dropped and the low 16
    // bits are kept: 2.7 gives 2, and 70000.9 gives 70000 and then 4464.
    if (!std::isfinite(value) || value <= -2147483648.0 || value >= 2147483648.0)
        return 0;
    return static_cast<std::int16_t>(static_cast<std::int32_t>(value));
}

double NumberOr(const Ze_DOMElement& element, const char16_t* name, double fallback) {
    const Ze_WString text = Attribute(element, name);
    return text.IsEmpty() ? fallback : text.ToDouble();
}

void ReadSerLegBox(const Ze_DOMElement& element, Ze_ChartPropertyState& state) {
    // Both values are overwritten each time, so an element without attributes stores 0 and
    // position 3 whatever was there before.
    state.serLegBox = IntegerOr(element, u"Value", 0);
    state.serLegBoxPos = IntegerOr(element, u"Position", 3);
}

void ReadConstantLine(const Ze_DOMElement& element, Ze_ChartPropertyState& state) {
    state.constantLineVisible = IntegerOr(element, u"Visible", 0);
    // A hidden line returns here and leaves the stored value, colour, label and axis as they were.
    if (state.constantLineVisible == 0)
        return;
    // Only the value falls back to what is stored. An absent colour, text or style resets its
    // field to 0, an empty label or 0.
    state.constantLineValue = NumberOr(element, u"Value", state.constantLineValue);
    const Ze_WString colour = Attribute(element, u"Color");
    state.constantLineColor = colour.IsEmpty() ? 0 : ZeStringToColor(colour);
    state.constantLineLabel = Attribute(element, u"Text");
    state.constantLineAxis = IntegerOr(element, u"Style", 0);
}

void ReadGap(const Ze_DOMElement& element, Ze_ChartPropertyState& state) {
    // An absent gap becomes 20 and does not keep its stored value, the opposite of what ReadMarker
    // does.
    state.leftGap = static_cast<std::int16_t>(IntegerOr(element, u"LeftGap", 20));
    state.rightGap = static_cast<std::int16_t>(IntegerOr(element, u"RightGap", 20));
    state.bottomGap = static_cast<std::int16_t>(IntegerOr(element, u"BottomGap", 20));
    state.topGap = static_cast<std::int16_t>(IntegerOr(element, u"TopGap", 20));
}

void ReadMarker(const Ze_DOMElement& element, Ze_ChartPropertyState& state) {
    const Ze_WString shape = Attribute(element, u"Shape");
    // Absent marker attributes leave the stored values alone, so an element with only a Size
    // changes nothing else.
    if (!shape.IsEmpty())
        state.markerShape = shape.ToInteger();
    KeepOrSet(element, u"Size", state.markerSize);
    KeepOrSet(element, u"Step", state.markerStep);
}

// The settings of one Y axis: its flags, limits, decimals and step.
struct YAxisFields {
    // These are references into the Ze_ChartPropertyState, so ReadYAxis writes the state directly
    // and one reader serves both axes. The struct must not outlive that state.
    int& visible;
    int& autoScale;
    double& min;
    double& max;
    std::int16_t& decimal;
    // Used when the element has no Visible attribute: 1 for y and 0 for y2, so a secondary axis
    // has to be asked for.
    int defaultVisible;
};

void ReadYAxis(const Ze_DOMElement& element, const YAxisFields& axis) {
    axis.visible = IntegerOr(element, u"Visible", axis.defaultVisible);
    // For a hidden axis the other settings keep their stored values; ReadAxis repeats this test
    // before it reads the step.
    if (axis.visible == 0)
        return;
    axis.autoScale = IntegerOr(element, u"Auto", 1);
    // Auto defaults to 1, so limits are read only when it is given as 0. With Auto 0, Min 5 and no
    // Max, the stored limits become 5 and -1; with no Auto, the same Min is ignored.
    if (axis.autoScale == 0) {
        axis.min = NumberOr(element, u"Min", -1);
        axis.max = NumberOr(element, u"Max", -1);
    }
    axis.decimal = static_cast<std::int16_t>(IntegerOr(element, u"Decimal", 0));
}

void ReadAxis(const Ze_DOMElement& element, Ze_ChartPropertyState& state) {
    const Ze_WString which = Attribute(element, u"Value");
    if (which.CompareNoCase(u"y") == 0) {
        ReadYAxis(element,
                  {state.yAxisVisible, state.yAxisAutoScale, state.yAxisMin, state.yAxisMax, state.yAxisDecimal, 1});
        // ReadYAxis has just set this flag through its reference. The step is read here rather
        // than there because y keeps fractions while y2 is cut to a whole number.
        if (state.yAxisVisible != 0)
            state.yAxisStep = NumberOr(element, u"Step", 0);
    } else if (which.CompareNoCase(u"y2") == 0) {
        ReadYAxis(element, {state.y2AxisVisible, state.y2AxisAutoScale, state.y2AxisMin, state.y2AxisMax,
                            state.y2AxisDecimal, 0});
        // The secondary axis keeps a whole step.
        if (state.y2AxisVisible != 0)
            state.y2AxisStep = WholeIn16Bits(NumberOr(element, u"Step", 0));
    } else if (which.CompareNoCase(u"x") == 0) {
        // The X axis has no limits or decimals in a definition, and its absent step is 1 where the
        // Y axes take 0.
        state.xAxisVisible = IntegerOr(element, u"Visible", 1);
        if (state.xAxisVisible != 0)
            state.xAxisStep = NumberOr(element, u"Step", 1);
    }
}

}  // namespace

Ze_WString Attribute(const Ze_DOMElement& element, const char16_t* name) {
    const Ze_NamedStr* attribute = element.attrs.GetItem(name);
    return attribute != nullptr ? attribute->Str() : Ze_WString();
}

bool IsElement(const Ze_DOMElement& node) {
    // This relies on the order of the node type constants: the element kinds run from
    // ZE_DOM_ELEMENT up to, but not including, ZE_DOM_COMMENT.
    return node.type >= ZE_DOM_ELEMENT && node.type < ZE_DOM_COMMENT;
}

bool IsNamed(const Ze_DOMElement& element, const char16_t* name) {
    return element.tag.CompareNoCase(name) == 0;
}

Ze_ChartSeries ReadSeries(const Ze_DOMElement& element) {
    // Numeric attributes stay as text here; the chart filling converts them when it uses them.
    Ze_ChartSeries series;
    series.color = Or(Attribute(element, u"Color"), u"black");
    series.type = Or(Attribute(element, u"Type"), u"2");
    series.column = Attribute(element, u"Column");
    series.axis = Or(Attribute(element, u"Axis"), u"y");
    // The legend text falls back to the column name, so the column must be read before this line.
    series.text = Or(Attribute(element, u"Text"), series.column);
    series.volume = Or(Attribute(element, u"Volume"), u"80");
    series.exattr = Attribute(element, u"Exattr");
    series.stacked = Or(Attribute(element, u"Stacked"), u"0");
    series.shape = Or(Attribute(element, u"Shape"), u"0");
    series.size = Or(Attribute(element, u"Size"), u"1");
    series.step = Or(Attribute(element, u"Step"), u"1");
    return series;
}

bool ReadSetting(const Ze_DOMElement& element, Ze_ChartPropertyState& state) {
    if (IsNamed(element, u"SerLegBox"))
        ReadSerLegBox(element, state);
    else if (IsNamed(element, u"ConstantLine"))
        ReadConstantLine(element, state);
    else if (IsNamed(element, u"Gap"))
        ReadGap(element, state);
    else if (IsNamed(element, u"Marker"))
        ReadMarker(element, state);
    else if (IsNamed(element, u"Axis"))
        ReadAxis(element, state);
    else
        return false;
    // True means the name was known, not that a value changed. On false, ZeChart::ReadDefinition
    // resets both Y axes from the control, so a new element name has to be added to the chain
    // above.
    return true;
}

}  // namespace ze_chart_definition
