// The chart's sub-objects: a series, an axis, the constant lines and one
// of them, and the series legend box. Each keeps its control alive and
// checks its index against the control's data on every access.
#include <cmath>

#include "chart_object_internal.h"
#include "chart_parts_internal.h"
#include "osl/activex/com_object.h"

namespace osl::activex_detail {

namespace {

using chart_detail::AxisModel;
using chart_detail::ConstLineModel;
using chart_detail::SeriesModel;

// The part of a control that a sub-object stands for, found again by index.
template <class Derived, class Interface, const IID& kIid>
class ChartPart : public SingleInterfaceObject<Derived, Interface, kIid> {
public:
    // Takes a reference on the control, so the raw pointer stays valid for as long as the part
    // lives. The control is used at once and must not be null.
    ChartPart(ChartControl* control, std::int32_t index) : m_control(control), m_index(index) { m_control->AddRef(); }
    // Gives back the one reference taken in the constructor.
    ~ChartPart() { m_control->Release(); }

protected:
    // Runs f on the part when it exists.
    template <class F>
    HRESULT With(F&& f) {
        // Find is looked up on the derived class at compile time and runs on every call. The
        // pointer it gives is never kept, because the model's vectors may have moved or shrunk
        // since the last call.
        auto* part = static_cast<Derived*>(this)->Find();
        if (part == nullptr)
            return E_INVALIDARG;
        // f must return an HRESULT. The one-line setters do so with the comma operator: they
        // assign first, then yield S_OK.
        const HRESULT hr = f(*part);
        m_control->Changed();
        return hr;
    }
    // Shared tail of the getters: it checks the caller's pointer before writing, so no getter
    // needs its own null test. T and U may differ as long as the value can be assigned.
    template <class T, class U>
    static HRESULT Out(const T& value, U* out) {
        if (out == nullptr)
            return E_POINTER;
        *out = value;
        return S_OK;
    }

    // Counted reference, held from constructor to destructor.
    ChartControl* m_control;
    // Position in the model, not an identity: if entries are removed or reordered, the same part
    // stands for whatever now has this index. The constant lines collection and the legend box are
    // made with 0 and do not read it.
    std::int32_t m_index;
};

class SeriesPart final : public ChartPart<SeriesPart, ICfxSeries, IID_ICfxSeries> {
public:
    using ChartPart::ChartPart;
    // Checks against nSeries rather than the vector's size, so the model must hold at least
    // nSeries entries in series. A part whose series has gone gets null here, and its calls then
    // return E_INVALIDARG.
    SeriesModel* Find() {
        auto& m = m_control->Model();
        return m_index >= 0 && m_index < m.nSeries ? &m.series[static_cast<std::size_t>(m_index)] : nullptr;
    }

    HRESULT get_Gallery(std::int32_t* v) override {
        return With([&](auto& s) { return Out(s.gallery, v); });
    }
    HRESULT put_Gallery(std::int32_t v) override {
        // Tested before the series is looked up, so a bad value changes nothing and does not
        // notify the control.
        if (v < 1 || v > GALLERY_GANTT)
            return E_INVALIDARG;
        return With([&](auto& s) { return s.gallery = v, S_OK; });
    }
    // Start values live in one array of the model, not in the series, so this does not go through
    // With. Find serves only as the test that the series still exists.
    HRESULT get_YFrom(std::int32_t point, double* v) override {
        auto& m = m_control->Model();
        // With no start values stored at all, reading one is an error rather than a zero.
        if (Find() == nullptr || point < 0 || point >= m.nPoints || m.yFrom.empty())
            return E_INVALIDARG;
        return Out(m.From(m_index, point), v);
    }
    HRESULT put_YFrom(std::int32_t point, double v) override {
        auto& m = m_control->Model();
        if (Find() == nullptr || point < 0 || point >= m.nPoints)
            return E_INVALIDARG;
        // The start values are created on the first write, and this must come before the indexing
        // below, which needs the full array.
        if (m.yFrom.empty())
            m.EnsureStartValues();
        // The array is laid out series by series, nPoints values each: with 5 points, point 3 of
        // series 2 is element 2 * 5 + 3 = 13. Both factors are widened before the multiplication,
        // so the product is not formed in 32 bits.
        m.yFrom[static_cast<std::size_t>(m_index) * static_cast<std::size_t>(m.nPoints) +
                static_cast<std::size_t>(point)] = v;
        // With is not used here, so the control has to be told by hand.
        m_control->Changed();
        return S_OK;
    }
    HRESULT get_Volume(std::int32_t* v) override {
        return With([&](auto& s) { return Out(s.volume, v); });
    }
    HRESULT put_Volume(std::int32_t v) override {
        return With([&](auto& s) { return s.volume = v, S_OK; });
    }
    HRESULT get_YAxis(std::int32_t* v) override {
        return With([&](auto& s) { return Out(s.yAxis, v); });
    }
    HRESULT put_YAxis(std::int32_t v) override {
        return With([&](auto& s) { return s.yAxis = v, S_OK; });
    }
    HRESULT get_Stacked(std::int32_t* v) override {
        return With([&](auto& s) { return Out(s.stacked, v); });
    }
    HRESULT put_Stacked(std::int32_t v) override {
        return With([&](auto& s) { return s.stacked = v, S_OK; });
    }
    HRESULT get_MarkerShape(std::int32_t* v) override {
        return With([&](auto& s) { return Out(s.markerShape, v); });
    }
    HRESULT put_MarkerShape(std::int32_t v) override {
        return With([&](auto& s) { return s.markerShape = v, S_OK; });
    }
    HRESULT get_MarkerSize(std::int32_t* v) override {
        return With([&](auto& s) { return Out(s.markerSize, v); });
    }
    HRESULT put_MarkerSize(std::int32_t v) override {
        return With([&](auto& s) { return s.markerSize = v, S_OK; });
    }
    HRESULT get_MarkerStep(std::int32_t* v) override {
        return With([&](auto& s) { return Out(s.markerStep, v); });
    }
    HRESULT put_MarkerStep(std::int32_t v) override {
        return With([&](auto& s) { return s.markerStep = v, S_OK; });
    }
    HRESULT get_Legend(std::u16string* v) override {
        return With([&](auto& s) { return Out(s.legend, v); });
    }
    HRESULT put_Legend(const std::u16string& v) override {
        // The text goes through Bounded before it is stored, as do the axis and constant line
        // labels.
        return With([&](auto& s) { return s.legend = chart_detail::Bounded(v), S_OK; });
    }
};

class AxisPart final : public ChartPart<AxisPart, ICfxAxis, IID_ICfxAxis> {
public:
    using ChartPart::ChartPart;
    // Has no check of its own and never returns null: it relies on CreateAxisPart having let
    // through only 0 to 2.
    AxisModel* Find() { return &m_control->Model().axes[static_cast<std::size_t>(m_index)]; }

    HRESULT get_Visible(BOOL* v) override {
        return With([&](auto& a) { return Out(a.visible ? TRUE : FALSE, v); });
    }
    HRESULT put_Visible(BOOL v) override {
        // Any nonzero BOOL counts as true, and the getter gives back exactly TRUE or FALSE.
        return With([&](auto& a) { return a.visible = v != 0, S_OK; });
    }
    HRESULT get_Decimals(std::int32_t* v) override {
        return With([&](auto& a) { return Out(a.decimals, v); });
    }
    HRESULT put_Decimals(std::int32_t v) override {
        // Stored as given. DrawRange limits it to 0 to 10 when a drawing needs it.
        return With([&](auto& a) { return a.decimals = v, S_OK; });
    }
    HRESULT get_STEP(double* v) override {
        return With([&](auto& a) { return Out(a.step, v); });
    }
    HRESULT put_STEP(double v) override {
        // Stored unchecked: DrawRange puts its own step in place of one that is zero, negative,
        // not finite or too fine for the range.
        return With([&](auto& a) { return a.step = v, S_OK; });
    }
    HRESULT get_AutoScale(BOOL* v) override {
        return With([&](auto& a) { return Out(a.autoScale ? TRUE : FALSE, v); });
    }
    HRESULT put_AutoScale(BOOL v) override {
        return With([&](auto& a) {
            a.autoScale = v != 0;
            // The flag is set first because RecalcAutoScales skips axes without it. Turning it off
            // leaves the last computed limits in place.
            if (a.autoScale)
                chart_detail::RecalcAutoScales(m_control->Model());
            return S_OK;
        });
    }
    HRESULT get_Min(double* v) override {
        return With([&](auto& a) { return Out(a.min, v); });
    }
    HRESULT put_Min(double v) override {
        // No order between Min and Max is enforced, so a caller may set them one after the other.
        // DrawRange swaps them if they are reversed.
        return With([&](auto& a) { return a.min = v, S_OK; });
    }
    HRESULT get_Max(double* v) override {
        return With([&](auto& a) { return Out(a.max, v); });
    }
    HRESULT put_Max(double v) override {
        return With([&](auto& a) { return a.max = v, S_OK; });
    }
    HRESULT get_Label(std::int32_t index, std::u16string* v) override {
        return With([&](auto& a) {
            if (index < 0)
                return E_INVALIDARG;
            // An index past the stored labels reads as an empty string, not as an error. Only a
            // negative one fails.
            return Out(static_cast<std::size_t>(index) < a.labels.size() ? a.labels[static_cast<std::size_t>(index)]
                                                                         : std::u16string(),
                       v);
        });
    }
    HRESULT put_Label(std::int32_t index, const std::u16string& v) override {
        return With([&](auto& a) {
            if (index < 0 || index >= chart_detail::kMaxLabels)
                return E_INVALIDARG;
            // Bounded runs before the size is counted, so the total covers the text that is really
            // stored.
            const std::u16string text = chart_detail::Bounded(v);
            const auto i = static_cast<std::size_t>(index);
            // Length of the label being replaced, or 0 when the index is new.
            const std::int64_t held = i < a.labels.size() ? static_cast<std::int64_t>(a.labels[i].size()) : 0;
            // Checks the total as it would be after the replacement: with 100 units in use, an old
            // label of 8 and a new one of 5, it tests 97. This comes before the vector grows, so a
            // refused label leaves the axis as it was.
            if (a.labelUnits - held + static_cast<std::int64_t>(text.size()) > chart_detail::kMaxLabelUnits)
                return E_OUTOFMEMORY;
            // Fills any gap with empty labels: with 2 labels held, index 5 makes the size 6. The
            // fillers add nothing to labelUnits.
            if (i >= a.labels.size())
                a.labels.resize(i + 1);
            // Keeps labelUnits equal to the summed lengths of all labels. Any other code that
            // changes labels must do the same.
            a.labelUnits += static_cast<std::int64_t>(text.size()) - held;
            a.labels[i] = text;
            return S_OK;
        });
    }
    HRESULT ClearLabels() override {
        // Both are reset together, or the old total would count against new labels.
        return With([&](auto& a) { return a.labels.clear(), a.labelUnits = 0, S_OK; });
    }
    // Has the same effect as put_AutoScale with TRUE. A step set by the caller is kept.
    HRESULT ResetScale() override {
        return With([&](auto& a) {
            a.autoScale = true;
            chart_detail::RecalcAutoScales(m_control->Model());
            return S_OK;
        });
    }
    HRESULT SetScrollView(double minimum, double maximum) override {
        return With([&](auto& a) { return a.scrollMin = minimum, a.scrollMax = maximum, S_OK; });
    }
};

class ConstPart final : public ChartPart<ConstPart, ICfxConst, IID_ICfxConst> {
public:
    using ChartPart::ChartPart;
    // Looked up anew each time because adding a line can move the vector's elements.
    ConstLineModel* Find() {
        auto& lines = m_control->Model().constLines;
        return m_index >= 0 && static_cast<std::size_t>(m_index) < lines.size()
                   ? &lines[static_cast<std::size_t>(m_index)]
                   : nullptr;
    }

    HRESULT get_LineColor(COLORREF* v) override {
        return With([&](auto& c) { return Out(c.color, v); });
    }
    HRESULT put_LineColor(COLORREF v) override {
        return With([&](auto& c) { return c.color = v, S_OK; });
    }
    HRESULT get_Label(std::u16string* v) override {
        return With([&](auto& c) { return Out(c.label, v); });
    }
    HRESULT put_Label(const std::u16string& v) override {
        return With([&](auto& c) { return c.label = chart_detail::Bounded(v), S_OK; });
    }
    HRESULT get_Axis(std::int32_t* v) override {
        return With([&](auto& c) { return Out(c.axis, v); });
    }
    HRESULT put_Axis(std::int32_t v) override {
        return With([&](auto& c) { return c.axis = v, S_OK; });
    }
    HRESULT get_Value(double* v) override {
        return With([&](auto& c) { return Out(c.value, v); });
    }
    HRESULT put_Value(double v) override {
        return With([&](auto& c) { return c.value = v, S_OK; });
    }
};

// Has no Find, so its methods must not use With. They read the model directly instead.
class ConstantsPart final : public ChartPart<ConstantsPart, ICfxConstants, IID_ICfxConstants> {
public:
    using ChartPart::ChartPart;
    HRESULT get_Count(std::int32_t* count) override {
        return Out(static_cast<std::int32_t>(m_control->Model().constLines.size()), count);
    }
    HRESULT get_Item(std::int32_t index, ICfxConst** line) override {
        if (line == nullptr)
            return E_POINTER;
        *line = nullptr;
        // The result is already null at this point, so a caller never sees a stale pointer after a
        // bad index.
        if (index < 0 || static_cast<std::size_t>(index) >= m_control->Model().constLines.size())
            return E_INVALIDARG;
        // The new part takes its own reference on the control, so it can outlive this collection.
        return ConstPart::Create(line, m_control, index);
    }
};

class LegendBoxPart final : public ChartPart<LegendBoxPart, ICfxLegendBox, IID_ICfxLegendBox> {
public:
    using ChartPart::ChartPart;
    // The docking state is a field of the model itself, so the part found is the whole model and
    // the lookup cannot fail.
    chart_detail::ChartModel* Find() { return &m_control->Model(); }
    HRESULT get_Docked(std::int32_t* v) override {
        return With([&](auto& m) { return Out(m.serLegDocked, v); });
    }
    HRESULT put_Docked(std::int32_t v) override {
        return With([&](auto& m) { return m.serLegDocked = v, S_OK; });
    }
};

}  // namespace

// Clears the result first, so a bad index leaves null behind. The index is valid only at this
// moment; SeriesPart::Find tests it again on each later call.
HRESULT CreateSeriesPart(ChartControl* control, std::int32_t index, ICfxSeries** out) {
    if (out != nullptr)
        *out = nullptr;
    if (index < 0 || index >= control->Model().nSeries)
        return E_INVALIDARG;
    return SeriesPart::Create(out, control, index);
}

HRESULT CreateAxisPart(ChartControl* control, std::int32_t index, ICfxAxis** out) {
    if (out != nullptr)
        *out = nullptr;
    // AxisPart::Find indexes the axes without a check and depends on this one. Axes 0 and 1 are
    // the value axes.
    if (index < 0 || index > 2)
        return E_INVALIDARG;
    return AxisPart::Create(out, control, index);
}

HRESULT CreateConstantsPart(ChartControl* control, ICfxConstants** out) {
    // The index 0 only fills the constructor's argument.
    return ConstantsPart::Create(out, control, 0);
}

HRESULT CreateLegendBoxPart(ChartControl* control, ICfxLegendBox** out) {
    return LegendBoxPart::Create(out, control, 0);
}

}  // namespace osl::activex_detail
