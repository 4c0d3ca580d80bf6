// The script that stands in for modems and lines: which phone-book entries
// exist and what dialling each of them does. Tests set it through
// SetDialupScript; programs run headless take it from the ZE_DIALUP setting:
//
//   ZE_DIALUP="Office;Home=fail:678;Mobile=drop;Hotel=pending;Desk=open"
//
// Items are separated by ';', each an entry name (1 to 20 characters, UTF-8,
// without ';' or '=') and optionally '=' and what dialling it does:
//   connect      the dial succeeds and the connection stays up (the default)
//   fail:N       the dial fails with error number N (decimal)
//   drop[:N]     the dial succeeds; the first status query still reports
//                the connection up, then the line is down: it is no longer
//                listed and its status is disconnected with error N
//                (ERROR_PORT_DISCONNECTED when not given)
//   pending      the dial returns a connection that stays in the middle of
//                dialling (neither connected nor paused)
//   open         like connect, and the connection is already up at start
// A damaged item is skipped. Without the setting the phone book is empty
// and the host's own network is listed as open connections (see
// osl/dialup/ras.h); with it, or once SetDialupScript is called, the script
// alone stands for the device's lines, even an empty one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "osl/types.h"

namespace osl {

enum class DialOutcome { connect, fail, drop, pending };

struct ScriptedEntry {
    std::u16string name;
    DialOutcome outcome = DialOutcome::connect;
    DWORD error = 0;                // fail: the dial's answer; drop: the status error
    bool connectedAtStart = false;  // "open"

    bool operator==(const ScriptedEntry&) const = default;
};

// The entries of a setting text; false when an item was damaged (and
// skipped).
bool ParseDialupScript(std::string_view text, std::vector<ScriptedEntry>& entries);

// Replaces the phone book: every connection is forgotten, then entries
// marked connectedAtStart are connected. Names are cut to RAS_MaxEntryName.
void SetDialupScript(std::vector<ScriptedEntry> entries);

// The same from the ZE_DIALUP setting as it is now; without the setting
// the host's network is listed again.
void ResetDialupFromSetting();

}  // namespace osl
