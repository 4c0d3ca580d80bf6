// A fetch's bounds from its requester's terms (see requester_limits.h).
#include "requester_limits.h"

#include <algorithm>

// The terms can only tighten the size, time and rate bounds: with an own body bound of 1000, a cap
// of 500 gives 500 and one of 2000 leaves 1000. A term of 0 changes nothing.
RequesterLimitsScope::RequesterLimitsScope(Ze_HttpSet& exchange, const Ze_RequestTerms& terms)
    : m_exchange(exchange), m_own(exchange.GetLimits()), m_terms(terms), m_receivedBefore(exchange.ReceivedBytes()) {
    Ze_HttpLimits narrowed = m_own;
    if (terms.replyCap > 0) {
        narrowed.bodyBytes = std::min(m_own.bodyBytes, terms.replyCap);
        narrowed.cutBody = terms.cutReply;
    }
    // An own deadline of 0 means none, and a plain minimum would let it win over the requester's.
    if (terms.deadlineMs > 0)
        narrowed.deadlineMs = m_own.deadlineMs > 0 ? std::min(m_own.deadlineMs, terms.deadlineMs) : terms.deadlineMs;
    if (terms.minBytesPerSecond > 0) {
        narrowed.minBytesPerSecond = std::max(m_own.minBytesPerSecond, terms.minBytesPerSecond);
        narrowed.rateGraceMs = terms.rateGraceMs;
    }
    m_exchange.SetLimits(narrowed);
}

RequesterLimitsScope::~RequesterLimitsScope() {
    m_exchange.SetLimits(m_own);
    // The counter runs on across fetches, so only its growth since construction is added.
    if (m_terms.bytesRead != nullptr)
        *m_terms.bytesRead += static_cast<long long>(m_exchange.ReceivedBytes() - m_receivedBefore);
}
