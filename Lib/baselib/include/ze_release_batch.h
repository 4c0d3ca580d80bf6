// Pooled memory given back a batch at a time while a large structure is
// taken apart (a dataset's records and values, a document's nodes).
//
// While a batch is open on a thread, the size-class blocks and the slots of
// element pools with thread stocks that the thread frees are collected and
// go back to their pools a batch at a time under one lock, straight to the
// chunks: through the thread's stock each would be checked, kept and handed
// on again half a stock later. Batches nest; the outermost one gives back
// what is still collected when it closes. Until then the collected slots
// count as used, as slots in a stock do.
#pragma once

class Ze_ReleaseBatch {
public:
    Ze_ReleaseBatch() noexcept;
    ~Ze_ReleaseBatch();
    Ze_ReleaseBatch(const Ze_ReleaseBatch&) = delete;
    Ze_ReleaseBatch& operator=(const Ze_ReleaseBatch&) = delete;

private:
    bool m_counted;  // this instance is counted among the thread's open ones
};
