// The exchange's bounds narrowed to a requester's terms for one fetch, and
// the bytes the fetch read told back to the requester. The body bound: a
// reply announcing more is refused before its body is read, and one of
// unknown length stops being read once past it; or, when the requester
// asks for it, the reply is cut at the bound and taken as it stands. The
// deadline and the rate floor: a reply that takes longer in all, or comes
// slower, fails as the network's failure. Every byte received meanwhile
// (each attempt, a refused or cut reply too) is added to the requester's
// count when the scope ends.
#pragma once

#include "ze_httpset.h"
#include "ze_request_terms.h"

class RequesterLimitsScope {
public:
    RequesterLimitsScope(Ze_HttpSet& exchange, const Ze_RequestTerms& terms);
    ~RequesterLimitsScope();
    RequesterLimitsScope(const RequesterLimitsScope&) = delete;
    RequesterLimitsScope& operator=(const RequesterLimitsScope&) = delete;

private:
    Ze_HttpSet& m_exchange;
    const Ze_HttpLimits m_own;
    const Ze_RequestTerms& m_terms;
    const unsigned long long m_receivedBefore;
};
