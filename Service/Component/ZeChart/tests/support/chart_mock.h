// GoogleMock doubles of the chart control and of the parts of it the
// component reaches through it: series, axes, constant lines and the series
// legend box. Every call answers S_OK unless a test says otherwise. The
// control hands out one double per series and per axis index (made on first
// request and kept), and answers its connection point container, whose
// connection point keeps the advised sink so a test can raise events.
// References are counted and never delete: the test owns every double, and
// the counts show what a caller forgot to release.
#pragma once

#include <gmock/gmock.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "osl/activex/chart_control.h"
#include "osl/activex/com.h"
#include "osl/activex/connection_point.h"

namespace chart_test {

using osl::BOOL;
using osl::COLORREF;
using osl::HRESULT;
using osl::ICfxAxis;
using osl::ICfxConst;
using osl::ICfxConstants;
using osl::ICfxLegendBox;
using osl::ICfxSeries;

// IUnknown of a double that answers the ids it is given and counts
// references.
template <class Interface>
class CountedUnknown : public Interface {
public:
    // Each double passes the one interface id it answers to; IUnknown is answered as well without
    // being passed.
    explicit CountedUnknown(const osl::IID& iid) : m_iid(iid) {}
    virtual ~CountedUnknown() = default;

    // The out pointer is cleared before the id is checked, so a refused caller holds null, while a
    // granted one owns a new reference that it must release.
    HRESULT QueryInterface(const osl::IID& iid, void** object) override {
        if (object == nullptr)
            return osl::E_POINTER;
        *object = nullptr;
        if (iid == m_iid || iid == osl::IID_IUnknown) {
            *object = static_cast<Interface*>(this);
            AddRef();
            return osl::S_OK;
        }
        // Ids beyond the double's own go to the derived class, which is how the chart control
        // offers its events.
        return QueryOther(iid, object);
    }
    // Returns the new count, as COM does. Counting starts at 0 because the test's ownership is not
    // a reference, so balanced use ends at 0 again.
    osl::ULONG AddRef() override { return static_cast<osl::ULONG>(++m_refs); }
    // The double stays alive at 0, so the test can still inspect it. One release too many leaves
    // the signed count at -1.
    osl::ULONG Release() override { return static_cast<osl::ULONG>(--m_refs); }

    // References handed out and not given back.
    int References() const { return m_refs; }

protected:
    virtual HRESULT QueryOther(const osl::IID&, void**) { return osl::E_NOINTERFACE; }

private:
    osl::IID m_iid;
    int m_refs = 0;
};

// The getters have no default action, so GoogleMock answers them with a zero result and leaves the
// out argument as the caller set it. A test that needs a value read back must supply it with an
// action.
class MockCfxSeries : public CountedUnknown<osl::ICfxSeries> {
public:
    MockCfxSeries() : CountedUnknown(osl::IID_ICfxSeries) {}
    MOCK_METHOD(HRESULT, get_Gallery, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, put_Gallery, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_YFrom, (std::int32_t, double*), (override));
    MOCK_METHOD(HRESULT, put_YFrom, (std::int32_t, double), (override));
    MOCK_METHOD(HRESULT, get_Volume, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, put_Volume, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_YAxis, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, put_YAxis, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_Stacked, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, put_Stacked, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_MarkerShape, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, put_MarkerShape, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_MarkerSize, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, put_MarkerSize, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_MarkerStep, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, put_MarkerStep, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_Legend, (std::u16string*), (override));
    MOCK_METHOD(HRESULT, put_Legend, (const std::u16string&), (override));
};

// One type serves value axes and the X axis alike; the tests take index 0 as Y, 1 as secondary Y
// and 2 as X.
class MockCfxAxis : public CountedUnknown<osl::ICfxAxis> {
public:
    MockCfxAxis() : CountedUnknown(osl::IID_ICfxAxis) {}
    MOCK_METHOD(HRESULT, get_Visible, (BOOL*), (override));
    MOCK_METHOD(HRESULT, put_Visible, (BOOL), (override));
    MOCK_METHOD(HRESULT, get_Decimals, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, put_Decimals, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_STEP, (double*), (override));
    MOCK_METHOD(HRESULT, put_STEP, (double), (override));
    MOCK_METHOD(HRESULT, get_AutoScale, (BOOL*), (override));
    MOCK_METHOD(HRESULT, put_AutoScale, (BOOL), (override));
    MOCK_METHOD(HRESULT, get_Min, (double*), (override));
    MOCK_METHOD(HRESULT, put_Min, (double), (override));
    MOCK_METHOD(HRESULT, get_Max, (double*), (override));
    MOCK_METHOD(HRESULT, put_Max, (double), (override));
    MOCK_METHOD(HRESULT, get_Label, (std::int32_t, std::u16string*), (override));
    MOCK_METHOD(HRESULT, put_Label, (std::int32_t, const std::u16string&), (override));
    MOCK_METHOD(HRESULT, ClearLabels, (), (override));
    MOCK_METHOD(HRESULT, ResetScale, (), (override));
    // Takes both ends of the range in one call, so a change of one limit has to bring the other
    // along.
    MOCK_METHOD(HRESULT, SetScrollView, (double, double), (override));
};

class MockCfxConst : public CountedUnknown<osl::ICfxConst> {
public:
    MockCfxConst() : CountedUnknown(osl::IID_ICfxConst) {}
    MOCK_METHOD(HRESULT, get_LineColor, (COLORREF*), (override));
    MOCK_METHOD(HRESULT, put_LineColor, (COLORREF), (override));
    MOCK_METHOD(HRESULT, get_Label, (std::u16string*), (override));
    MOCK_METHOD(HRESULT, put_Label, (const std::u16string&), (override));
    MOCK_METHOD(HRESULT, get_Axis, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, put_Axis, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_Value, (double*), (override));
    MOCK_METHOD(HRESULT, put_Value, (double), (override));
};

// The collection through which a constant line is reached. Its default answers are set by
// MockChartFX; an object made on its own reports success without filling in count or item.
class MockCfxConstants : public CountedUnknown<osl::ICfxConstants> {
public:
    MockCfxConstants() : CountedUnknown(osl::IID_ICfxConstants) {}
    MOCK_METHOD(HRESULT, get_Count, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, get_Item, (std::int32_t, ICfxConst**), (override));
};

// Holds the docking position only; whether the box is shown is set on the control itself through
// put_SerLegBox.
class MockCfxLegendBox : public CountedUnknown<osl::ICfxLegendBox> {
public:
    MockCfxLegendBox() : CountedUnknown(osl::IID_ICfxLegendBox) {}
    MOCK_METHOD(HRESULT, get_Docked, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, put_Docked, (std::int32_t), (override));
};

// The control's connection point: keeps the one advised sink and raises
// events on it.
class FakeConnectionPoint : public CountedUnknown<osl::IConnectionPoint> {
public:
    // A fixed cookie is enough because one sink is held at a time; advising again gives out the
    // same number.
    static constexpr osl::DWORD kCookie = 7;

    FakeConnectionPoint() : CountedUnknown(osl::IID_IConnectionPoint) {}
    // Releases a sink that was not unadvised, so such a sink must live longer than this object.
    ~FakeConnectionPoint() override { DropSink(); }

    HRESULT Advise(osl::IUnknown* sink, osl::DWORD* cookie) override {
        if (sink == nullptr || cookie == nullptr)
            return osl::E_POINTER;
        if (refuseAdvise)
            return osl::CONNECT_E_CANNOTCONNECT;
        // Null arguments and a refusal leave the present sink in place. Past those checks it is
        // dropped, even if the new sink then turns out to lack the events interface.
        DropSink();
        osl::IUnknown* events = nullptr;
        // The query itself takes the reference that m_sink owns until DropSink, so no separate
        // AddRef is needed.
        if (osl::FAILED(sink->QueryInterface(osl::IID_IChartFXEvents, reinterpret_cast<void**>(&events))))
            return osl::CONNECT_E_CANNOTCONNECT;
        m_sink = static_cast<osl::IChartFXEvents*>(events);
        ++advises;
        *cookie = kCookie;
        return osl::S_OK;
    }
    HRESULT Unadvise(osl::DWORD cookie) override {
        // A wrong cookie, or a second call after the sink has gone, is answered with an error and
        // not counted in unadvises.
        if (cookie != kCookie || m_sink == nullptr)
            return osl::CONNECT_E_NOCONNECTION;
        ++unadvises;
        DropSink();
        return osl::S_OK;
    }

    // Raises one event on the advised sink; E_FAIL when none is advised.
    HRESULT Raise(std::int32_t dispId, const osl::ChartEventParams& params) {
        // Calls the sink directly, so its handler has finished when this returns, and the
        // handler's result is passed on.
        return m_sink != nullptr ? m_sink->Invoke(dispId, params) : osl::E_FAIL;
    }
    bool HasSink() const { return m_sink != nullptr; }

    bool refuseAdvise = false;
    int advises = 0;
    int unadvises = 0;

private:
    // Shared by Advise, Unadvise and the destructor. With no sink it does nothing, and clearing
    // the pointer prevents a second release.
    void DropSink() {
        if (m_sink != nullptr)
            m_sink->Release();
        m_sink = nullptr;
    }

    // Owns one reference to the sink, or is null when none is advised.
    osl::IChartFXEvents* m_sink = nullptr;
};

class FakeConnectionPointContainer : public CountedUnknown<osl::IConnectionPointContainer> {
public:
    FakeConnectionPointContainer() : CountedUnknown(osl::IID_IConnectionPointContainer) {}

    HRESULT FindConnectionPoint(const osl::IID& events, osl::IConnectionPoint** point) override {
        if (point == nullptr)
            return osl::E_POINTER;
        *point = nullptr;
        if (!(events == osl::IID_IChartFXEvents))
            return osl::CONNECT_E_NOCONNECTION;
        // The caller receives a reference and must release it; OutstandingReferences includes this
        // count.
        connectionPoint.AddRef();
        *point = &connectionPoint;
        return osl::S_OK;
    }

    FakeConnectionPoint connectionPoint;
};

// The parts are nice mocks even when this class is wrapped as strict, so strictness covers the
// control's own methods and not those of its series, axes, constant lines and legend box.
class MockChartFX : public CountedUnknown<osl::IChartFX> {
public:
    // Thanks to these defaults a test that expects a call without giving an action still gets a
    // working part. On a strict mock a default alone does not make the call expected.
    MockChartFX() : CountedUnknown(osl::IID_IChartFX) {
        using testing::_;
        using testing::Invoke;
        // No range check is made: whatever index is asked for gets a double, even if the chart has
        // been told of fewer series.
        ON_CALL(*this, get_Series(_, _)).WillByDefault(Invoke([this](std::int32_t index, osl::ICfxSeries** out) {
            return HandOut<osl::ICfxSeries>(Series(index), out);
        }));
        ON_CALL(*this, get_Axis(_, _)).WillByDefault(Invoke([this](std::int32_t index, osl::ICfxAxis** out) {
            return HandOut<osl::ICfxAxis>(Axis(index), out);
        }));
        ON_CALL(*this, get_ConstantLine(_)).WillByDefault(Invoke([this](osl::ICfxConstants** out) {
            return HandOut<osl::ICfxConstants>(constants, out);
        }));
        ON_CALL(*this, get_SerLegBoxObj(_)).WillByDefault(Invoke([this](osl::ICfxLegendBox** out) {
            return HandOut<osl::ICfxLegendBox>(legendBox, out);
        }));
        // One line is reported, matching the single constantLine member; a test that wants a
        // control without lines has to answer 0 itself.
        ON_CALL(constants, get_Count(_)).WillByDefault(Invoke([](std::int32_t* count) {
            *count = 1;
            return osl::S_OK;
        }));
        // The index is ignored, so items 0 and 1 are the same object.
        ON_CALL(constants, get_Item(_, _)).WillByDefault(Invoke([this](std::int32_t, osl::ICfxConst** out) {
            return HandOut<osl::ICfxConst>(constantLine, out);
        }));
    }

    // Constant lines are sent as ClearData, OpenDataEx, the line's settings, then CloseData. The
    // mock does not enforce that order, so a test that cares needs a sequence.
    MOCK_METHOD(HRESULT, ClearData, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, OpenDataEx, (std::int32_t, std::int32_t, std::int32_t), (override));
    MOCK_METHOD(HRESULT, CloseData, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, ClearLegend, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_ValueEx, (std::int32_t, std::int32_t, double*), (override));
    MOCK_METHOD(HRESULT, put_ValueEx, (std::int32_t, std::int32_t, double), (override));
    MOCK_METHOD(HRESULT, get_Color, (std::int32_t, COLORREF*), (override));
    MOCK_METHOD(HRESULT, put_Color, (std::int32_t, COLORREF), (override));
    MOCK_METHOD(HRESULT, get_NValues, (std::int32_t*), (override));
    // No default fills the count, so a test has to answer it, as CallTrace does from the last
    // opening of values.
    MOCK_METHOD(HRESULT, get_NSeries, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, get_Series, (std::int32_t, ICfxSeries**), (override));
    MOCK_METHOD(HRESULT, get_Axis, (std::int32_t, ICfxAxis**), (override));
    MOCK_METHOD(HRESULT, get_ConstantLine, (ICfxConstants**), (override));
    MOCK_METHOD(HRESULT, get_SerLegBoxObj, (ICfxLegendBox**), (override));
    MOCK_METHOD(HRESULT, Refresh, (), (override));
    MOCK_METHOD(HRESULT, RecalcScale, (), (override));
    MOCK_METHOD(HRESULT, Export, (std::int32_t, const std::u16string&), (override));
    MOCK_METHOD(HRESULT, PixelToValue, (std::int32_t, std::int32_t, double*, double*, std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_Style, (std::uint32_t*), (override));
    MOCK_METHOD(HRESULT, put_Style, (std::uint32_t), (override));
    MOCK_METHOD(HRESULT, get_Gallery, (std::int32_t*), (override));
    // Writing the gallery property must not call this: its tests expect put_Gallery on the series
    // and leave this one unexpected.
    MOCK_METHOD(HRESULT, put_Gallery, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_MultipleColors, (BOOL*), (override));
    MOCK_METHOD(HRESULT, put_MultipleColors, (BOOL), (override));
    MOCK_METHOD(HRESULT, get_Chart3D, (BOOL*), (override));
    MOCK_METHOD(HRESULT, put_Chart3D, (BOOL), (override));
    MOCK_METHOD(HRESULT, get_View3D, (BOOL*), (override));
    MOCK_METHOD(HRESULT, put_View3D, (BOOL), (override));
    MOCK_METHOD(HRESULT, get_AxesStyle, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, put_AxesStyle, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_ContextMenus, (BOOL*), (override));
    MOCK_METHOD(HRESULT, put_ContextMenus, (BOOL), (override));
    MOCK_METHOD(HRESULT, get_LegendBox, (BOOL*), (override));
    MOCK_METHOD(HRESULT, put_LegendBox, (BOOL), (override));
    MOCK_METHOD(HRESULT, get_SerLegBox, (BOOL*), (override));
    MOCK_METHOD(HRESULT, put_SerLegBox, (BOOL), (override));
    MOCK_METHOD(HRESULT, get_PointLabels, (BOOL*), (override));
    // BOOL is an integer type here, so the mock sees the exact number sent; the write tests expect
    // 5.
    MOCK_METHOD(HRESULT, put_PointLabels, (BOOL), (override));
    MOCK_METHOD(HRESULT, get_Scrollable, (BOOL*), (override));
    MOCK_METHOD(HRESULT, put_Scrollable, (BOOL), (override));
    MOCK_METHOD(HRESULT, get_ShowTips, (BOOL*), (override));
    MOCK_METHOD(HRESULT, put_ShowTips, (BOOL), (override));
    MOCK_METHOD(HRESULT, get_Zoom, (BOOL*), (override));
    MOCK_METHOD(HRESULT, put_Zoom, (BOOL), (override));
    MOCK_METHOD(HRESULT, get_AllowResize, (BOOL*), (override));
    MOCK_METHOD(HRESULT, put_AllowResize, (BOOL), (override));
    MOCK_METHOD(HRESULT, get_Border, (BOOL*), (override));
    MOCK_METHOD(HRESULT, put_Border, (BOOL), (override));
    MOCK_METHOD(HRESULT, get_BorderColor, (COLORREF*), (override));
    MOCK_METHOD(HRESULT, put_BorderColor, (COLORREF), (override));
    MOCK_METHOD(HRESULT, get_TopGap, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, put_TopGap, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_BottomGap, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, put_BottomGap, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_LeftGap, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, put_LeftGap, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_RightGap, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, put_RightGap, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_LineWidth, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, put_LineWidth, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_LineStyle, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, put_LineStyle, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_MarkerShape, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, put_MarkerShape, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_MarkerSize, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, put_MarkerSize, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_MarkerStep, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, put_MarkerStep, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_Perspective, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, put_Perspective, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_PointLabelAngle, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, put_PointLabelAngle, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_PointLabelAlign, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, put_PointLabelAlign, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_Volume, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, put_Volume, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_WallWidth, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, put_WallWidth, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_Grid, (std::int32_t*), (override));
    MOCK_METHOD(HRESULT, put_Grid, (std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_RGB3DBk, (COLORREF*), (override));
    MOCK_METHOD(HRESULT, put_RGB3DBk, (COLORREF), (override));
    MOCK_METHOD(HRESULT, get_RGBBk, (COLORREF*), (override));
    MOCK_METHOD(HRESULT, put_RGBBk, (COLORREF), (override));
    MOCK_METHOD(HRESULT, get_HText, (std::u16string*), (override));
    MOCK_METHOD(HRESULT, put_HText, (const std::u16string&), (override));
    MOCK_METHOD(HRESULT, get_ItemStyle, (std::int32_t, std::int32_t*), (override));
    // The first argument picks the item and the second is the value, as in the other indexed
    // setters. Grid line style and colour go to items 0 and 1.
    MOCK_METHOD(HRESULT, put_ItemStyle, (std::int32_t, std::int32_t), (override));
    MOCK_METHOD(HRESULT, get_ItemColor, (std::int32_t, COLORREF*), (override));
    MOCK_METHOD(HRESULT, put_ItemColor, (std::int32_t, COLORREF), (override));
    MOCK_METHOD(HRESULT, get_Title, (std::int32_t, std::u16string*), (override));
    // Title, RGBFont and Fonts share one numbering: a title at 2 takes its colour and font under 2
    // as well.
    MOCK_METHOD(HRESULT, put_Title, (std::int32_t, const std::u16string&), (override));
    MOCK_METHOD(HRESULT, get_RGBFont, (std::int32_t, COLORREF*), (override));
    MOCK_METHOD(HRESULT, put_RGBFont, (std::int32_t, COLORREF), (override));
    MOCK_METHOD(HRESULT, get_Fonts, (std::int32_t, std::int32_t*), (override));
    MOCK_METHOD(HRESULT, put_Fonts, (std::int32_t, std::int32_t), (override));

    // The double of series index (made on first use).
    testing::NiceMock<MockCfxSeries>& Series(std::int32_t index) { return Part(m_series, index); }
    // The double of axis index (made on first use).
    testing::NiceMock<MockCfxAxis>& Axis(std::int32_t index) { return Part(m_axes, index); }

    // References still held on the control and everything it handed out.
    int OutstandingReferences() const {
        // Starts with the parts that are plain members; the maps then add the series and axes made
        // so far. The connection point's own hold on the sink is not included, as that count
        // belongs to the sink.
        int total = References() + constants.References() + constantLine.References() + legendBox.References() +
                    events.References() + events.connectionPoint.References();
        for (const auto& [index, series] : m_series)
            total += series->References();
        for (const auto& [index, axis] : m_axes)
            total += axis->References();
        return total;
    }

    // Set to false for a control without events.
    bool offersEvents = true;
    // Public so that tests can set expectations on the parts directly. Being nice, they let
    // through calls a test has no interest in.
    testing::NiceMock<MockCfxConstants> constants;
    testing::NiceMock<MockCfxConst> constantLine;
    testing::NiceMock<MockCfxLegendBox> legendBox;
    FakeConnectionPointContainer events;

protected:
    // The container counts this reference on itself, not on the control. With offersEvents false
    // the query is refused like one for an unknown interface.
    HRESULT QueryOther(const osl::IID& iid, void** object) override {
        if (offersEvents && iid == osl::IID_IConnectionPointContainer)
            return events.QueryInterface(iid, object);
        return osl::E_NOINTERFACE;
    }

private:
    // Takes the reference before passing the part out, and takes none when out is null. Callers
    // name Interface so that the double is converted to the interface pointer the component
    // expects.
    template <class Interface, class Double>
    static HRESULT HandOut(Double& part, Interface** out) {
        if (out == nullptr)
            return osl::E_POINTER;
        part.AddRef();
        *out = &part;
        return osl::S_OK;
    }
    // Asking twice for an index gives the same object, so expectations set on Series(1) beforehand
    // apply to the part the component fetches later.
    template <class Double>
    static Double& Part(std::map<std::int32_t, std::unique_ptr<Double>>& parts, std::int32_t index) {
        // The subscript adds an empty entry for a new index, and null then tells that the double
        // has still to be made.
        std::unique_ptr<Double>& part = parts[index];
        if (part == nullptr)
            part = std::make_unique<Double>();
        return *part;
    }

    // Entries are not removed or replaced, so a reference returned by Series() stays valid while
    // more series are added.
    std::map<std::int32_t, std::unique_ptr<testing::NiceMock<MockCfxSeries>>> m_series;
    std::map<std::int32_t, std::unique_ptr<testing::NiceMock<MockCfxAxis>>> m_axes;
};

}  // namespace chart_test
