// The user's date pictures by the process code page.
#include <algorithm>
#include <string_view>

#include "osl/nls/locale.h"
#include "osl/nls/nls.h"

namespace osl {
namespace {

// Answers two locale queries, the short and the long date picture, from fixed strings chosen anew
// on each call by what GetACP returns.
struct DatePictures {
    std::u16string_view shortDate;
    std::u16string_view longDate;
};

DatePictures PicturesOfCodePage(UINT codePage) {
    switch (codePage) {
    case 949: return {u"yyyy-MM-dd", u"yyyy'\xB144' M'\xC6D4' d'\xC77C'"};
    case 932: return {u"yyyy/MM/dd", u"yyyy'\x5E74'M'\x6708'd'\x65E5'"};
    default: return {u"M/d/yyyy", u"dddd, MMMM dd, yyyy"};
    }
}

}  // namespace

int GetLocaleInfoW(LCID locale, LCTYPE item, char16_t* data, int dataLen) {
    if (locale != LOCALE_USER_DEFAULT || dataLen < 0)
        return 0;
    const DatePictures pictures = PicturesOfCodePage(GetACP());
    std::u16string_view text;
    if (item == LOCALE_SSHORTDATE)
        text = pictures.shortDate;
    else if (item == LOCALE_SLONGDATE)
        text = pictures.longDate;
    else
        return 0;
    // The count includes the terminator: u"M/d/yyyy" has 8 units, so a dataLen of 0 returns 9
    // without touching data.
    const int needed = static_cast<int>(text.size()) + 1;
    if (dataLen == 0)
        return needed;
    // Checked before the copy, so a short buffer stays unchanged instead of receiving a cut
    // picture.
    if (data == nullptr || dataLen < needed)
        return 0;
    std::copy(text.begin(), text.end(), data);
    data[text.size()] = u'\0';
    return needed;
}

}  // namespace osl
