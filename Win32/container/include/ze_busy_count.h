// Ze_BusyCount: the busy counts of a window that receives request work
// (the main frame, the popup windows). Every request in progress counts in
// the first; those that show the wait cursor also in the second, whose
// first start and last end are the busy state's edges. The counts sit
// under a lock because several windows' workers report through them.
#pragma once

#include <mutex>

class Ze_CommParam;

class Ze_BusyCount {
public:
    // What a report did to the shown busy state.
    enum class Edge { none, begins, ends };

    // A null request counts as shown; a running request whose requester is
    // named "User", or that does not ask for the wait cursor, does not.
    static bool IsShown(const Ze_CommParam* request);

    // A request starts (busy 1) or ends (anything else). An end while
    // nothing is in progress changes nothing.
    Edge Report(int busy, bool shown);
    // Drops both counts (the frame's end).
    void Reset();

    int All() const;
    int Shown() const;

private:
    mutable std::mutex m_lock;
    int m_all = 0;
    int m_shown = 0;
};
