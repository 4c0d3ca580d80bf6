// Remote-access dial-up as the system's code calls it: the phone-book
// entries, the open connections, a connection's state, dialling an entry
// and hanging up.
//
// Entries and dialled connections are kept by this layer alone: what each
// entry does when dialled comes from a script (osl/dialup/dialup_script.h),
// read from the ZE_DIALUP setting at first use. Without that setting the
// host's own network, reached without dialling, is listed as well: each
// interface that carries traffic is an open, connected connection named
// after it (osl/dialup/host_network.h), read from the host and never
// changed by this layer.
// Dialling is synchronous. Records carry their size in their first field,
// checked as the platform checks it, so callers size their buffers the
// platform's way. Every function answers 0 or an error number; none sets
// the last error. Any thread may call any function.
#pragma once

#include <cstddef>

#include "osl/kernel/event_errors.h"
#include "osl/types.h"

namespace osl {

struct HRASCONN__;
using HRASCONN = HRASCONN__*;

inline constexpr std::size_t RAS_MaxEntryName = 20;
inline constexpr std::size_t RAS_MaxDeviceType = 16;
inline constexpr std::size_t RAS_MaxDeviceName = 32;
inline constexpr std::size_t RAS_MaxPhoneNumber = 128;
inline constexpr std::size_t RAS_MaxCallbackNumber = 48;
inline constexpr std::size_t UNLEN = 256;
inline constexpr std::size_t PWLEN = 256;
inline constexpr std::size_t DNLEN = 15;

// A phone-book entry: 48 bytes, as callers that lay out 20 of them expect.
struct RASENTRYNAME {
    DWORD dwSize;
    WCHAR szEntryName[RAS_MaxEntryName + 1];
};
static_assert(sizeof(RASENTRYNAME) == 48);

// An open connection.
struct RASCONN {
    DWORD dwSize;
    HRASCONN hrasconn;
    WCHAR szEntryName[RAS_MaxEntryName + 1];
};

// States of a connection. The bits of the paused and connected states are
// the ones callers test.
using RASCONNSTATE = DWORD;
inline constexpr RASCONNSTATE RASCS_OpenPort = 0;
inline constexpr RASCONNSTATE RASCS_ConnectDevice = 2;
inline constexpr RASCONNSTATE RASCS_Paused = 0x1000;
inline constexpr RASCONNSTATE RASCS_Connected = 0x2000;
inline constexpr RASCONNSTATE RASCS_Disconnected = 0x2001;

struct RASCONNSTATUS {
    DWORD dwSize;
    RASCONNSTATE rasconnstate;
    DWORD dwError;  // why a disconnected connection went down
    WCHAR szDeviceType[RAS_MaxDeviceType + 1];
    WCHAR szDeviceName[RAS_MaxDeviceName + 1];
};

// What to dial: the entry by name; the other fields are accepted and unused.
struct RASDIALPARAMS {
    DWORD dwSize;
    WCHAR szEntryName[RAS_MaxEntryName + 1];
    WCHAR szPhoneNumber[RAS_MaxPhoneNumber + 1];
    WCHAR szCallbackNumber[RAS_MaxCallbackNumber + 1];
    WCHAR szUserName[UNLEN + 1];
    WCHAR szPassword[PWLEN + 1];
    WCHAR szDomain[DNLEN + 1];
};

// Dial-up error numbers (texts from RasGetErrorString).
inline constexpr DWORD ERROR_PORT_ALREADY_OPEN = 602;
inline constexpr DWORD ERROR_BUFFER_TOO_SMALL = 603;
inline constexpr DWORD ERROR_CANNOT_OPEN_PHONEBOOK = 621;
inline constexpr DWORD ERROR_CANNOT_FIND_PHONEBOOK_ENTRY = 623;
inline constexpr DWORD ERROR_PORT_DISCONNECTED = 628;
inline constexpr DWORD ERROR_INVALID_SIZE = 632;
inline constexpr DWORD ERROR_LINE_BUSY = 676;
inline constexpr DWORD ERROR_NO_ANSWER = 678;
inline constexpr DWORD ERROR_NO_CARRIER = 679;

// Lists the phone-book entries (phoneBook must be null: there is one).
// *size is the room of entries in bytes, entries[0].dwSize must be
// sizeof(RASENTRYNAME). Without room for all: ERROR_BUFFER_TOO_SMALL, with
// *size the bytes needed and *count the number of entries.
DWORD RasEnumEntries(LPCWSTR reserved, LPCWSTR phoneBook, RASENTRYNAME* entries, DWORD* size, DWORD* count);

// Lists the open connections in the order they were made, with the same
// rules of room as RasEnumEntries.
DWORD RasEnumConnections(RASCONN* connections, DWORD* size, DWORD* count);

// The state of a connection (status->dwSize must be sizeof(RASCONNSTATUS));
// ERROR_INVALID_HANDLE once it was hung up.
DWORD RasGetConnectStatus(HRASCONN connection, RASCONNSTATUS* status);

// Dials the entry params->szEntryName (ignoring case) and waits for the
// outcome; no notifier is taken. On success *connection names the new
// connection; on failure it is null and the answer is the error.
DWORD RasDial(void* dialExtensions, LPCWSTR phoneBook, RASDIALPARAMS* params, DWORD notifierType, void* notifier,
              HRASCONN* connection);

// Hangs up and forgets a connection, dropped ones too; a link of the
// host's own network is not the layer's to hang up: ERROR_NOT_SUPPORTED.
DWORD RasHangUp(HRASCONN connection);

// The English text of a dial-up error number; ERROR_BUFFER_TOO_SMALL when
// length (characters with the terminator) is too small,
// ERROR_INVALID_PARAMETER for a number without a text.
DWORD RasGetErrorString(UINT error, LPWSTR text, DWORD length);

}  // namespace osl
