// The dial-up calls: their record and room checks, and the copies between
// the service's state and the callers' records.
#include "osl/dialup/ras.h"

#include <algorithm>
#include <string_view>

#include "dialup_service_internal.h"

namespace osl {
namespace {

// Checks the callers' records and pointers, passes the request to DialupService, and copies its
// answers into fixed-size records. Both listing calls share one template that settles the room
// needed before it writes a record. The calls keep no state of their own, so a listing is a
// snapshot that may differ from the next one.
template <std::size_t N>
void CopyText(std::u16string_view text, WCHAR (&out)[N]) {
    // One unit is kept back for the terminator, so text that is too long is cut at N - 1 units.
    const std::size_t length = std::min(text.size(), N - 1);
    text.copy(out, length);
    out[length] = u'\0';
}

// Lists items into records of type Record as both listing calls do: the
// first record's size is checked when there is room for one, a listing
// without room for all answers ERROR_BUFFER_TOO_SMALL with the room needed.
template <class Record, class Item, class Fill>
DWORD List(const std::vector<Item>& items, Record* records, DWORD* size, DWORD* count, Fill fill) {
    if (records == nullptr || size == nullptr || count == nullptr)
        return ERROR_INVALID_PARAMETER;
    // A caller asking only for the size passes 0 and need not fill in dwSize; with room for a
    // record, the first one is read.
    if (*size >= sizeof(Record) && records[0].dwSize != sizeof(Record))
        return ERROR_INVALID_SIZE;
    const DWORD needed = static_cast<DWORD>(items.size() * sizeof(Record));
    // Saved before *size is overwritten with the need. Size and count are set even when the answer
    // is ERROR_BUFFER_TOO_SMALL, so the caller can allocate and call again.
    const DWORD room = *size;
    *size = needed;
    *count = static_cast<DWORD>(items.size());
    if (room < needed)
        return ERROR_BUFFER_TOO_SMALL;
    for (std::size_t i = 0; i < items.size(); ++i) {
        records[i].dwSize = sizeof(Record);
        fill(items[i], records[i]);
    }
    return ERROR_SUCCESS;
}

}  // namespace

DWORD RasEnumEntries(LPCWSTR, LPCWSTR phoneBook, RASENTRYNAME* entries, DWORD* size, DWORD* count) {
    if (phoneBook != nullptr)
        return ERROR_CANNOT_OPEN_PHONEBOOK;
    return List(DialupService::Instance().EntryNames(), entries, size, count,
                [](const std::u16string& name, RASENTRYNAME& entry) { CopyText(name, entry.szEntryName); });
}

DWORD RasEnumConnections(RASCONN* connections, DWORD* size, DWORD* count) {
    return List(DialupService::Instance().Connections(), connections, size, count,
                [](const DialupService::Listed& listed, RASCONN& connection) {
                    connection.hrasconn = listed.handle;
                    CopyText(listed.entryName, connection.szEntryName);
                });
}

DWORD RasGetConnectStatus(HRASCONN connection, RASCONNSTATUS* status) {
    if (status == nullptr)
        return ERROR_INVALID_PARAMETER;
    if (status->dwSize != sizeof(RASCONNSTATUS))
        return ERROR_INVALID_SIZE;
    // For an unknown handle Status returns before it writes, leaving the state and error fields as
    // the caller had them.
    if (!DialupService::Instance().Status(connection, status->rasconnstate, status->dwError))
        return ERROR_INVALID_HANDLE;
    CopyText(u"modem", status->szDeviceType);
    CopyText(u"Scripted line", status->szDeviceName);
    return ERROR_SUCCESS;
}

DWORD RasDial(void*, LPCWSTR phoneBook, RASDIALPARAMS* params, DWORD, void* notifier, HRASCONN* connection) {
    if (params == nullptr || connection == nullptr)
        return ERROR_INVALID_PARAMETER;
    *connection = nullptr;
    if (params->dwSize != sizeof(RASDIALPARAMS))
        return ERROR_INVALID_SIZE;
    // The dial completes within the call, so a caller that asks to be notified is refused.
    if (notifier != nullptr)
        return ERROR_NOT_SUPPORTED;
    if (phoneBook != nullptr)
        return ERROR_CANNOT_OPEN_PHONEBOOK;
    const WCHAR* name = params->szEntryName;
    // The search stops after RAS_MaxEntryName + 1 units, so a name without a terminator is taken
    // as the full array and nothing beyond is read.
    const std::u16string_view entryName(name, std::find(name, name + RAS_MaxEntryName + 1, u'\0') - name);
    return DialupService::Instance().Dial(entryName, *connection);
}

DWORD RasHangUp(HRASCONN connection) {
    return DialupService::Instance().HangUp(connection);
}

}  // namespace osl
