// The control-hosting window: attaching a chart, painting it, handing it
// the mouse, and letting it go with the window.
#include <gtest/gtest.h>

#include "chart_fixtures.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"

namespace {

using namespace chart_test;
using namespace osl;

ULONG CountOf(IUnknown* object) {
    object->AddRef();
    return object->Release();
}

TEST(AxHost, HostsAChartAndReleasesItWithTheWindow) {
    ASSERT_TRUE(AtlAxWinInit());
    ASSERT_TRUE(AtlAxWinInit());  // a second time is harmless
    HWND window = CreateWindowEx(0, kAxWinClassName, nullptr, 0x46000000 & ~WS_CHILD, 0, 0, 320, 240, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(window, nullptr);

    ComPtr<IChartFX> chart = NewChart();
    FillQuarters(chart.Get(), GALLERY_BAR);
    const ULONG before = CountOf(chart.Get());
    ComPtr<IUnknown> host;
    ASSERT_EQ(AtlAxGetHost(window, reinterpret_cast<IUnknown**>(host.Out())), S_OK);
    ComPtr<IAxWinHostWindow> attach = host.As<IAxWinHostWindow>(IID_IAxWinHostWindow);
    ASSERT_TRUE(attach);
    EXPECT_EQ(attach->AttachControl(chart.Get(), nullptr), E_INVALIDARG);
    ASSERT_EQ(attach->AttachControl(chart.Get(), window), S_OK);
    EXPECT_GT(CountOf(chart.Get()), before);
    ComPtr<IUnknown> control;
    ASSERT_EQ(AtlAxGetControl(window, reinterpret_cast<IUnknown**>(control.Out())), S_OK);
    control.Reset();

    // The mouse reaches the chart's sinks through the window; the click is
    // converted against the window's own size even before a paint.
    RecordingSink sink;
    const DWORD cookie = AdviseOn(chart.Get(), sink);
    SendMessage(window, WM_LBUTTONDOWN, 0, MAKELPARAM(160, 120));
    ASSERT_EQ(sink.Of(DISPID_CHART_LBUTTONDOWN).size(), 1u);
    double xValue = -1, yValue = -1;
    ASSERT_EQ(chart->PixelToValue(160, 120, &xValue, &yValue, 0), S_OK);
    EXPECT_GE(xValue, 2.0);
    EXPECT_LT(xValue, 4.0);

    ComPtr<IConnectionPointContainer> container;
    chart->QueryInterface(IID_IConnectionPointContainer, container.Out());
    ComPtr<IConnectionPoint> point;
    container->FindConnectionPoint(IID_IChartFXEvents, reinterpret_cast<IConnectionPoint**>(point.Out()));
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
    point.Reset();
    container.Reset();

    attach.Reset();
    host.Reset();
    ASSERT_TRUE(DestroyWindow(window));
    EXPECT_EQ(CountOf(chart.Get()), before);
    IUnknown* gone = nullptr;
    EXPECT_TRUE(FAILED(AtlAxGetHost(window, &gone)));
    EXPECT_EQ(gone, nullptr);
}

}  // namespace
