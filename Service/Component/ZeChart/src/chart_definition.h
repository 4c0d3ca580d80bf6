// Reading the elements of a chart contents definition: a Series element
// into its series, and the elements that preset chart properties
// (SerLegBox, ConstantLine, Gap, Marker, Axis) into their stored values.
// Element and attribute names are matched without regard to case; an
// absent attribute counts as an empty one.
#pragma once

#include "chart_series.h"
#include "properties/chart_property_state.h"

class Ze_DOMElement;

namespace ze_chart_definition {

// The attribute's text, empty when the element has none of that name.
Ze_WString Attribute(const Ze_DOMElement& element, const char16_t* name);

// An element (with or without content), not text, comment or declaration.
bool IsElement(const Ze_DOMElement& node);

bool IsNamed(const Ze_DOMElement& element, const char16_t* name);

// A Series element with the defaults of its absent attributes.
Ze_ChartSeries ReadSeries(const Ze_DOMElement& element);

// Sets the stored values one element presets; false when the element is
// none of SerLegBox, ConstantLine, Gap, Marker and Axis. An Axis element
// for no known axis is taken (true) and changes nothing.
bool ReadSetting(const Ze_DOMElement& element, Ze_ChartPropertyState& state);

}  // namespace ze_chart_definition
