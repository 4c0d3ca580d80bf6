// The scripted phone book and its connections, and the host's links.
#include "dialup_service_internal.h"

#include <algorithm>

#include "osl/dialup/host_network.h"
#include "osl/files/path_text.h"

namespace osl {
// Keeps the scripted entries, the connections opened from them and the host's links behind one
// mutex: public calls take the lock, and the private helpers run while it is held. A dial finds
// its entry and adds a connection that points to it; later calls find that connection by handle.
// Both kinds of connection draw handles from one counter that Reset does not rewind, so a handle
// tells them apart and an old one does not match a newer connection.
DialupService::DialupService() {
    {
        // The inner block gives the lock back before Reset, which takes mutex_ itself.
        MutexLock lock(mutex_);
        hostLinkSource_ = ReadConnectedHostLinks;
    }
    Reset(DialupEntriesFromSetting(), !HasDialupSetting());
}

DialupService& DialupService::Instance() {
    static DialupService service;
    return service;
}

void DialupService::Reset(std::vector<ScriptedEntry> entries, bool hostNetwork) {
    MutexLock lock(mutex_);
    // Connections hold pointers into entries_, so they must go before the entries are replaced.
    connections_.clear();
    hostLinks_.clear();
    hostNetwork_ = hostNetwork;
    entries_ = std::move(entries);
    for (ScriptedEntry& entry : entries_) {
        // Entries given through SetDialupScript have not been through the parser's length check;
        // longer names are cut here.
        if (entry.name.size() > RAS_MaxEntryName)
            entry.name.resize(RAS_MaxEntryName);
    }
    // Iterates by reference because Connect keeps the entry's address; a copy would leave the
    // connection pointing at a dead object.
    for (const ScriptedEntry& entry : entries_) {
        if (entry.connectedAtStart)
            Connect(entry);
    }
}

std::vector<std::u16string> DialupService::EntryNames() {
    MutexLock lock(mutex_);
    std::vector<std::u16string> names;
    for (const ScriptedEntry& entry : entries_)
        names.push_back(entry.name);
    return names;
}

void DialupService::SetHostLinkSource(HostLinkSource source) {
    MutexLock lock(mutex_);
    hostLinkSource_ = std::move(source);
    // Handles given to the former source's links become unknown; the next listing hands out new
    // ones.
    hostLinks_.clear();
}

// The host's links were up before any dial: they are listed first.
std::vector<DialupService::Listed> DialupService::Connections() {
    MutexLock lock(mutex_);
    std::vector<Listed> listed;
    // This runs the link source while mutex_ is held, so a source must not call back into the
    // service.
    for (const HostLink* link : ConnectedHostLinks())
        listed.push_back({reinterpret_cast<HRASCONN>(link->handle), link->name});
    for (const Connection& connection : connections_) {
        // A dropped connection leaves the listing but stays in connections_, so Status can still
        // report how it ended until it is hung up.
        if (!connection.down)
            listed.push_back({reinterpret_cast<HRASCONN>(connection.handle), connection.entry->name});
    }
    return listed;
}

bool DialupService::Status(HRASCONN handle, RASCONNSTATE& state, DWORD& error) {
    MutexLock lock(mutex_);
    // A host link is connected while the host lists it; one that went
    // down since is gone, as a hung-up connection is.
    if (const HostLink* link = FindHostLink(handle)) {
        // Copied because ConnectedHostLinks may append to hostLinks_ and move its elements, which
        // would leave link dangling.
        const std::uintptr_t wanted = link->handle;
        const std::vector<const HostLink*> now = ConnectedHostLinks();
        if (std::none_of(now.begin(), now.end(), [&](const HostLink* l) { return l->handle == wanted; }))
            return false;
        state = RASCS_Connected;
        error = 0;
        return true;
    }
    Connection* connection = Find(handle);
    if (connection == nullptr)
        return false;
    const ScriptedEntry& entry = *connection->entry;
    // A dropping line goes down once it has been seen up.
    if (entry.outcome == DialOutcome::drop && connection->statusAsked)
        connection->down = true;
    connection->statusAsked = true;
    error = 0;
    if (connection->down) {
        state = RASCS_Disconnected;
        error = entry.error != 0 ? entry.error : ERROR_PORT_DISCONNECTED;
    } else if (entry.outcome == DialOutcome::pending) {
        state = RASCS_ConnectDevice;
    } else {
        state = RASCS_Connected;
    }
    return true;
}

DWORD DialupService::Dial(std::u16string_view entryName, HRASCONN& handle) {
    handle = nullptr;
    MutexLock lock(mutex_);
    auto entry = std::find_if(entries_.begin(), entries_.end(),
                              [&](const ScriptedEntry& e) { return EqualIgnoringCase(e.name, entryName); });
    if (entry == entries_.end())
        return ERROR_CANNOT_FIND_PHONEBOOK_ENTRY;
    // Entries are compared by address. A pending connection counts as busy; one that has gone down
    // does not, so the entry can be dialled again and gets a new handle.
    const bool busy = std::any_of(connections_.begin(), connections_.end(),
                                  [&](const Connection& c) { return c.entry == &*entry && !c.down; });
    if (busy)
        return ERROR_PORT_ALREADY_OPEN;
    if (entry->outcome == DialOutcome::fail)
        return entry->error != 0 ? entry->error : ERROR_NO_ANSWER;
    // A pending entry also gets a handle and ERROR_SUCCESS; only Status shows that it is not
    // connected yet.
    handle = Connect(*entry);
    return ERROR_SUCCESS;
}

DWORD DialupService::HangUp(HRASCONN handle) {
    MutexLock lock(mutex_);
    if (FindHostLink(handle) != nullptr)
        return ERROR_NOT_SUPPORTED;
    Connection* connection = Find(handle);
    if (connection == nullptr)
        return ERROR_INVALID_HANDLE;
    // The pointer's distance from data() gives the index to erase. Later elements move down, so
    // pointers from Find are dead after this.
    connections_.erase(connections_.begin() + (connection - connections_.data()));
    return ERROR_SUCCESS;
}

HRASCONN DialupService::Connect(const ScriptedEntry& entry) {
    connections_.push_back({nextHandle_, &entry, false, false});
    // Counting from 0x30000, the first handles are 0x30000, 0x30004 and 0x30008.
    nextHandle_ += 4;
    return reinterpret_cast<HRASCONN>(connections_.back().handle);
}

DialupService::Connection* DialupService::Find(HRASCONN handle) {
    auto it = std::find_if(connections_.begin(), connections_.end(),
                           [&](const Connection& c) { return c.handle == reinterpret_cast<std::uintptr_t>(handle); });
    return it == connections_.end() ? nullptr : &*it;
}

DialupService::HostLink* DialupService::FindHostLink(HRASCONN handle) {
    auto it = std::find_if(hostLinks_.begin(), hostLinks_.end(),
                           [&](const HostLink& l) { return l.handle == reinterpret_cast<std::uintptr_t>(handle); });
    return it == hostLinks_.end() ? nullptr : &*it;
}

std::vector<const DialupService::HostLink*> DialupService::ConnectedHostLinks() {
    std::vector<const HostLink*> connected;
    if (!hostNetwork_ || !hostLinkSource_)
        return connected;
    const std::vector<std::u16string> names = hostLinkSource_();
    // Handles first, then pointers: the list may grow while handles are given.
    for (const std::u16string& name : names) {
        // Links are matched by name and are not removed when they go down, so one that comes back
        // has its old handle.
        const bool known =
            std::any_of(hostLinks_.begin(), hostLinks_.end(), [&](const HostLink& l) { return l.name == name; });
        if (!known) {
            hostLinks_.push_back({nextHandle_, name});
            nextHandle_ += 4;
        }
    }
    for (const std::u16string& name : names) {
        // The search cannot fail: the loop above added each name that was missing.
        const auto it =
            std::find_if(hostLinks_.begin(), hostLinks_.end(), [&](const HostLink& l) { return l.name == name; });
        connected.push_back(&*it);
    }
    return connected;
}

}  // namespace osl
