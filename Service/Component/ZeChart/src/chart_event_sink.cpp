// The event sink: reference counting, interface queries and the event map.
#include "chart_event_sink.h"

#include <memory>

#include "chart.h"

// Receives the control's events and passes three of them on to the owning chart. Create hands out
// the first reference, AddRef and Release count the rest, and the sink deletes itself when the
// count reaches zero. Once the owner is cleared, events are still answered with S_OK but go
// nowhere.
osl::ComPtr<Ze_ChartEventSink> Ze_ChartEventSink::Create(ZeChart* owner) {
    auto sink = std::make_unique<Ze_ChartEventSink>(owner);
    sink->AddRef();
    // The reference counts own the sink from here on.
    return osl::ComPtr<Ze_ChartEventSink>::Adopt(sink.release());
}

osl::HRESULT Ze_ChartEventSink::QueryInterface(const osl::IID& iid, void** object) {
    if (object == nullptr)
        return osl::E_POINTER;
    *object = nullptr;
    if (!(iid == osl::IID_IChartFXEvents || iid == osl::IID_IUnknown))
        return osl::E_NOINTERFACE;
    *object = static_cast<osl::IChartFXEvents*>(this);
    // The caller gets a reference of its own and has to release it.
    AddRef();
    return osl::S_OK;
}

osl::ULONG Ze_ChartEventSink::AddRef() {
    return ++m_refs;
}

osl::ULONG Ze_ChartEventSink::Release() {
    const osl::ULONG left = --m_refs;
    if (left == 0)
        std::unique_ptr<Ze_ChartEventSink> last(this);
    // The count is returned from a local because the object, and m_refs with it, may already be
    // gone.
    return left;
}

osl::HRESULT Ze_ChartEventSink::Invoke(std::int32_t dispId, const osl::ChartEventParams& params) {
    switch (dispId) {
    case osl::DISPID_CHART_PREPAINT:
    case osl::DISPID_CHART_GETTIP:
    case osl::DISPID_CHART_LBUTTONDOWN:
        if (m_owner != nullptr)
            m_owner->OnChartEvent(dispId, params);
        return osl::S_OK;
    default: return osl::S_OK;
    }
}
