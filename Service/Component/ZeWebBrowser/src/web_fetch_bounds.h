// How long and how slowly a web page's fetch (the page or a resource it
// names) may run: a deadline over the whole fetch and a rate below which,
// after a grace, a reply is dropped as missing, so that a server that
// dribbles or stalls frees the fetch's place. Settings of the layer.
#pragma once

struct Ze_WebFetchBounds {
    long long deadlineMs = 30000;        // ZE_HTML_FETCH_DEADLINE_MS
    long long minBytesPerSecond = 1024;  // ZE_HTML_FETCH_MIN_RATE
    long long rateGraceMs = 5000;        // ZE_HTML_FETCH_RATE_GRACE_MS

    static Ze_WebFetchBounds FromEnvironment();
};
