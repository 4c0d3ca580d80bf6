// The chart component's sink on the control's connection point: it takes
// the three events the component turns into its own (PrePaint, GetTip,
// LButtonDown) and ignores every other one. It holds a back reference to
// its component, which the component drops before it goes, and the cookie
// of its advise.
#pragma once

#include <cstdint>

#include "osl/activex/chart_control.h"
#include "osl/activex/com_ptr.h"
#include "osl/types.h"

class ZeChart;

class Ze_ChartEventSink final : public osl::IChartFXEvents {
public:
    // A new sink with one reference for the caller.
    static osl::ComPtr<Ze_ChartEventSink> Create(ZeChart* owner);

    // ---- IUnknown, IChartFXEvents
    osl::HRESULT QueryInterface(const osl::IID& iid, void** object) override;
    osl::ULONG AddRef() override;
    osl::ULONG Release() override;
    osl::HRESULT Invoke(std::int32_t dispId, const osl::ChartEventParams& params) override;

    void SetOwner(ZeChart* owner) noexcept { m_owner = owner; }
    osl::DWORD GetCookie() const noexcept { return m_cookie; }
    void SetCookie(osl::DWORD cookie) noexcept { m_cookie = cookie; }

    // Made through Create; goes with its last reference.
    explicit Ze_ChartEventSink(ZeChart* owner) noexcept : m_owner(owner) {}
    ~Ze_ChartEventSink() = default;

private:
    ZeChart* m_owner;
    osl::DWORD m_cookie = 0xFEFEFEFE;
    osl::ULONG m_refs = 0;
};
