// The ZE_DIALUP setting's text, and the calls that replace the scripted
// phone book.
#include "osl/dialup/dialup_script.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "dialup_service_internal.h"
#include "osl/kernel/utf8.h"

namespace osl {
namespace {

// Reads a phone book out of the ZE_DIALUP text and hands it to DialupService. The text is a list
// of items split at semicolons, each a name with an optional outcome and error number, so parsing
// descends from item to outcome to number. A damaged item is left out while the rest are kept.
// Both reset calls end in DialupService::Reset and differ in whether the host's own links may be
// listed beside the entries.
bool ParseNumber(std::string_view text, DWORD& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && number != 0;
}

bool ParseOutcome(std::string_view text, ScriptedEntry& entry) {
    const std::size_t colon = text.find(':');
    // Without a colon, find gives npos and substr takes the whole text: "fail:678" gives "fail",
    // "open" stays "open".
    const std::string_view word = text.substr(0, colon);
    const bool hasNumber = colon != std::string_view::npos;
    const std::string_view number = hasNumber ? text.substr(colon + 1) : std::string_view();
    if (word == "connect" || word == "open" || word == "pending") {
        entry.outcome = word == "pending" ? DialOutcome::pending : DialOutcome::connect;
        entry.connectedAtStart = word == "open";
        return !hasNumber;
    }
    if (word == "fail") {
        entry.outcome = DialOutcome::fail;
        return hasNumber && ParseNumber(number, entry.error);
    }
    if (word == "drop") {
        entry.outcome = DialOutcome::drop;
        // The number is optional here, but a colon promises one: "drop" passes with error 0,
        // "drop:" does not.
        return !hasNumber || ParseNumber(number, entry.error);
    }
    return false;
}

bool ParseItem(std::string_view item, ScriptedEntry& entry) {
    entry = ScriptedEntry{};
    const std::size_t equals = item.find('=');
    // The length is counted in UTF-16 units after conversion, not in bytes of the setting.
    if (!Utf8ToUtf16(item.substr(0, equals), entry.name) || entry.name.empty() || entry.name.size() > RAS_MaxEntryName)
        return false;
    return equals == std::string_view::npos || ParseOutcome(item.substr(equals + 1), entry);
}

}  // namespace

bool ParseDialupScript(std::string_view text, std::vector<ScriptedEntry>& entries) {
    entries.clear();
    bool whole = true;
    ScriptedEntry entry;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(';'), text.size());
        const std::string_view item = text.substr(0, end);
        // The clamp keeps remove_prefix within the text when the last item has no semicolon: for
        // "A;B" it removes 2, then 1.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (item.empty())
            continue;
        if (ParseItem(item, entry))
            entries.push_back(entry);
        else
            whole = false;
    }
    return whole;
}

void SetDialupScript(std::vector<ScriptedEntry> entries) {
    DialupService::Instance().Reset(std::move(entries), false);
}

std::vector<ScriptedEntry> DialupEntriesFromSetting() {
    const char* setting = std::getenv("ZE_DIALUP");
    std::vector<ScriptedEntry> entries;
    if (setting != nullptr)
        ParseDialupScript(setting, entries);
    return entries;
}

bool HasDialupSetting() {
    return std::getenv("ZE_DIALUP") != nullptr;
}

void ResetDialupFromSetting() {
    // A setting that is given but empty still counts as a script, so the host's links stay hidden.
    DialupService::Instance().Reset(DialupEntriesFromSetting(), !HasDialupSetting());
}

}  // namespace osl
