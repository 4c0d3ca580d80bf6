// English texts of the dial-up error numbers.
#include "osl/dialup/ras.h"
#include "osl/kernel/error_text.h"

namespace osl {
namespace {

// Turns a dial-up error number into English text by looking it up in a table sorted by code and
// copying the result to the caller's buffer. A number without a text answers
// ERROR_INVALID_PARAMETER.
constexpr ErrorText kDialupTexts[] = {
    {ERROR_PORT_ALREADY_OPEN, u"The connection of this entry is already open."},
    {ERROR_BUFFER_TOO_SMALL, u"The buffer is too small for the listing."},
    {ERROR_CANNOT_OPEN_PHONEBOOK, u"The phone book cannot be opened."},
    {ERROR_CANNOT_FIND_PHONEBOOK_ENTRY, u"The phone-book entry does not exist."},
    {ERROR_PORT_DISCONNECTED, u"The connection was closed."},
    {ERROR_INVALID_SIZE, u"The size of the record is not valid."},
    {ERROR_LINE_BUSY, u"The line is busy."},
    {ERROR_NO_ANSWER, u"The remote computer did not answer."},
    {ERROR_NO_CARRIER, u"No carrier was detected."},
};
// A new row must go in at its code's place, or the build stops here.
static_assert(IsSortedByCode(kDialupTexts));

}  // namespace

DWORD RasGetErrorString(UINT error, LPWSTR text, DWORD length) {
    if (text == nullptr)
        return ERROR_INVALID_PARAMETER;
    const std::u16string found = FindErrorText(kDialupTexts, error);
    if (found.empty())
        return ERROR_INVALID_PARAMETER;
    // length counts the terminator too: a text of 24 units needs 25.
    if (length <= found.size())
        return ERROR_BUFFER_TOO_SMALL;
    found.copy(text, found.size());
    text[found.size()] = u'\0';
    return ERROR_SUCCESS;
}

}  // namespace osl
