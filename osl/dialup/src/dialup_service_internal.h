// The process's dial-up state: the scripted phone book and the connections
// made from it, or the host's own network, under one lock. It is one object
// for the process, as the platform's remote-access service is one for the
// device; the functions of osl/dialup/ras.h check their records and call
// into it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "osl/dialup/dialup_script.h"
#include "osl/dialup/ras.h"
#include "osl/kernel/annotated_mutex.h"

namespace osl {

// The entries the ZE_DIALUP setting names now (damaged items skipped).
std::vector<ScriptedEntry> DialupEntriesFromSetting();

// Whether the ZE_DIALUP setting is given at all: without it the host's own
// network stands for the device's connections.
bool HasDialupSetting();

class DialupService {
public:
    // The names of the host's connected links (ReadConnectedHostLinks).
    using HostLinkSource = std::function<std::vector<std::u16string>()>;

    // Made from the ZE_DIALUP setting at first use.
    static DialupService& Instance();

    // Replaces the phone book; with hostNetwork the host's connected links
    // are listed as open connections besides the scripted ones.
    void Reset(std::vector<ScriptedEntry> entries, bool hostNetwork);
    // Where the host's links come from (tests give their own).
    void SetHostLinkSource(HostLinkSource source);

    std::vector<std::u16string> EntryNames();
    struct Listed {
        HRASCONN handle;
        std::u16string entryName;
    };
    std::vector<Listed> Connections();

    // The state and error of a connection; false when unknown.
    bool Status(HRASCONN handle, RASCONNSTATE& state, DWORD& error);
    DWORD Dial(std::u16string_view entryName, HRASCONN& handle);
    // ERROR_NOT_SUPPORTED for a host link: the host's network is only read.
    DWORD HangUp(HRASCONN handle);

private:
    struct Connection {
        std::uintptr_t handle = 0;
        const ScriptedEntry* entry = nullptr;
        bool statusAsked = false;
        bool down = false;  // a dropped line: no longer listed
    };

    // A host link keeps its handle for as long as the phone book stays.
    struct HostLink {
        std::uintptr_t handle = 0;
        std::u16string name;
    };

    DialupService();
    HRASCONN Connect(const ScriptedEntry& entry) ZE_REQUIRES(mutex_);
    Connection* Find(HRASCONN handle) ZE_REQUIRES(mutex_);
    HostLink* FindHostLink(HRASCONN handle) ZE_REQUIRES(mutex_);
    // The host links connected now, given handles on first sight.
    std::vector<const HostLink*> ConnectedHostLinks() ZE_REQUIRES(mutex_);

    Mutex mutex_;
    // Connections point into entries_, which changes only in Reset, where
    // every connection is forgotten first.
    std::vector<ScriptedEntry> entries_ ZE_GUARDED_BY(mutex_);
    std::vector<Connection> connections_ ZE_GUARDED_BY(mutex_);
    bool hostNetwork_ ZE_GUARDED_BY(mutex_) = false;
    HostLinkSource hostLinkSource_ ZE_GUARDED_BY(mutex_);
    std::vector<HostLink> hostLinks_ ZE_GUARDED_BY(mutex_);
    std::uintptr_t nextHandle_ ZE_GUARDED_BY(mutex_) = 0x30000;
};

}  // namespace osl
