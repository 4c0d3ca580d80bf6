// The names a job is given from outside: the service id of a request
// ("group::name"), a name or include written in a service script, and the
// module names of plug-ins. Pure text in and out, so that it is tested and
// fuzzed without a worker.
#pragma once

#include "ze_string.h"

struct Ze_ServiceId {
    Ze_WString group;
    Ze_WString name;
};

// Splits at the first "::": the group before, the name after (which may hold
// further "::"); without one the group is empty. Names beginning with
// "dbm_svc_" (any letter case) get the group "_system_".
Ze_ServiceId ZeSplitServiceId(const Ze_WString& id);
// An include entry: split at the first "::" that stands after at least one
// character; otherwise the default group and the whole entry.
Ze_ServiceId ZeSplitIncludeName(const Ze_WString& entry, const Ze_WString& defaultGroup);
// True for a name of the built-in services ("dbm_svc_" in any letter case).
bool ZeIsSystemServiceName(const Ze_WString& name);
// The file a service name is fetched as: ".xml" appended when it has no dot.
Ze_WString ZeServiceFileName(const Ze_WString& name);
// False for a group or name that could leave its group's folder: a ".."
// segment, a leading separator or a drive letter.
bool ZeIsSafeServicePath(const Ze_WString& text);
// True for a plug-in module name that is a plain base name (no separator,
// no "..", no drive); an empty name is not a module.
bool ZeIsBaseModuleName(const Ze_WString& name);
