// Writes and reads of the chart's own properties by id.
#include "properties/chart_properties.h"

#include <type_traits>

#include "properties/chart_enum_words.h"
#include "properties/chart_property_fields.h"
#include "ze_flag_text.h"
#include "ze_helper_block.h"

namespace {

using S = Ze_ChartPropertyState;

// Stores the number n into whichever integer member the field names.
void StoreInteger(S& state, const Ze_ChartPropertyField& field, int n) {
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(state.*member)>;
            // The lambda is compiled for each member type the variant can hold, text and double
            // included, so the cast has to be discarded for those at compile time; at run time
            // such a field is left unchanged. A 16-bit member keeps only the low 16 bits: 70000 is
            // stored as 4464.
            if constexpr (std::is_integral_v<T>)
                state.*member = static_cast<T>(n);
        },
        field.member);
}

// Stores a written value by the field's kind; the kinds whose writes
// have conditions are settled by the caller.
void StoreValue(S& state, const Ze_ChartPropertyField& field, const Ze_Variant& value) {
    // The kind and the member type in kFields must agree: std::get throws std::bad_variant_access
    // when, say, a Colour row names an int member.
    switch (field.kind) {
    case Ze_ChartValueKind::Flag: StoreInteger(state, field, ZeFlagText(value.ToString())); break;
    case Ze_ChartValueKind::Colour: {
        const Ze_WString text = value.ToString();
        state.*std::get<osl::COLORREF S::*>(field.member) = ZeStringToColor(text);
        break;
    }
    case Ze_ChartValueKind::Text: state.*std::get<Ze_WString S::*>(field.member) = value.ToString(); break;
    // Both kinds keep the fraction in the state; only Read tells them apart. 2.7 written to
    // Yaxisstep stays 2.7 here and reads back as 2.
    case Ze_ChartValueKind::Number:
    case Ze_ChartValueKind::TruncatedNumber: state.*std::get<double S::*>(field.member) = value.ToDouble(); break;
    default: StoreInteger(state, field, value.ToInteger()); break;
    }
}

}  // namespace

bool Ze_ChartProperties::IsChartProperty(int id) noexcept {
    return FindChartPropertyField(id) != nullptr;
}

void Ze_ChartProperties::SetDefaults() {
    // Saved first, because the assignment below replaces the whole state.
    const std::int16_t volume = m_state.volume;
    m_state = Ze_ChartPropertyState{};
    m_state.volume = volume;
}

Ze_Result Ze_ChartProperties::Write(int id, const Ze_Variant& value) {
    const Ze_ChartPropertyField* field = FindChartPropertyField(id);
    if (field == nullptr)
        return Ze_Result(-1);
    osl::IChartFX* chart = m_host.GetChartControl();
    const bool live = chart != nullptr && !m_host.IsChartInitialising();
    switch (field->kind) {
    case Ze_ChartValueKind::Percent: {
        const int percent = value.ToInteger();
        // A refused percentage, such as 101 or one written before the control is live, answers a
        // default result rather than an error, and the former value stays.
        if (!live || percent < 0 || percent > 100)
            return {};
        StoreInteger(m_state, *field, percent);
        break;
    }
    case Ze_ChartValueKind::ScrollLimit:
        // The order of writes matters, even while initialising: a limit written before Scrollable
        // is 1 is dropped and has to be written again.
        if (m_state.scrollable != 1)
            return {};
        StoreInteger(m_state, *field, value.ToInteger());
        break;
    case Ze_ChartValueKind::Enumerated: {
        // Dereferenced without a test, so each id marked Enumerated in kFields must have a spec;
        // Read relies on the same.
        const Ze_ChartEnumSpec& spec = *FindChartEnumSpec(id);
        const Ze_WString text = value.ToString();
        int code = 0;
        if (!ParseChartEnum(spec, text, code)) {
            Ze_Result result;
            result.AddMsg(spec.errorCode, m_host.GetChartComponentId(), text);
            return result;
        }
        StoreInteger(m_state, *field, code);
        break;
    }
    default: StoreValue(m_state, *field, value); break;
    }
    // Comes after the store because the send methods take their values from m_state, not from the
    // argument.
    if (live)
        Send(id, *chart);
    return {};
}

Ze_Result Ze_ChartProperties::Read(int id, Ze_Variant& out) const {
    const Ze_ChartPropertyField* field = FindChartPropertyField(id);
    if (field == nullptr)
        return Ze_Result(-1);
    switch (field->kind) {
    case Ze_ChartValueKind::Enumerated:
        if (const char16_t* word = ChartEnumWord(*FindChartEnumSpec(id), m_state.*std::get<int S::*>(field->member)))
            out = word;
        break;
    case Ze_ChartValueKind::Colour: out = static_cast<int>(m_state.*std::get<osl::COLORREF S::*>(field->member)); break;
    case Ze_ChartValueKind::Text: out = m_state.*std::get<Ze_WString S::*>(field->member); break;
    case Ze_ChartValueKind::Number: out = m_state.*std::get<double S::*>(field->member); break;
    case Ze_ChartValueKind::TruncatedNumber:
        out = TruncateChartNumber(m_state.*std::get<double S::*>(field->member));
        break;
    default:
        std::visit(
            [&](auto member) {
                // Flags come back as 1 or 0, not as the text written, and 16-bit members are
                // widened to int.
                if constexpr (std::is_integral_v<std::remove_cvref_t<decltype(m_state.*member)>>)
                    out = static_cast<int>(m_state.*member);
            },
            field->member);
        break;
    }
    return {};
}

bool Ze_ChartProperties::Check(osl::HRESULT result) {
    // An HRESULT signals failure by its sign, so S_FALSE, which is 1, counts as success here.
    if (result >= 0)
        return true;
    m_host.ReportComFailure(result);
    return false;
}
