// Reading the option text of Dialog and Open: items split at ",", each item
// split at "=", names in any case, the first matching name decides.
#include "ze_popupoptions.h"

#include "ze_strlist.h"

namespace {

// 0 for "false" or "0" in any case, else 1.
int FlagOf(const Ze_WString& value) {
    return value.CompareNoCase(u"FALSE") == 0 || value.CompareNoCase(u"0") == 0 ? 0 : 1;
}

void ApplyItem(const Ze_WString& item, bool readWinLevel, Ze_PopupOptions& options) {
    Ze_WStrList parts;
    // Delimiter "=", escape '"', runs merged, quotes stripped, delimiters
    // dropped, no brackets.
    if (parts.Parse(item, u"=", '"', 1, 1, 1, 1, 0) != 2)
        return;
    const Ze_WString& name = parts[0];
    const Ze_WString& value = parts[1];
    if (name.IsEmpty())
        return;
    if (name.CompareNoCase(u"title") == 0)
        options.title = FlagOf(value);
    else if (name.CompareNoCase(u"status") == 0)
        options.status = FlagOf(value);
    else if (name.CompareNoCase(u"closeflag") == 0)
        options.closeFlag = FlagOf(value);
    else if (name.CompareNoCase(u"winlevel") == 0) {
        if (readWinLevel)
            options.winLevel = value.ToInteger();
    } else if (name.CompareNoCase(u"border") == 0)
        options.border = FlagOf(value);
}

}  // namespace

Ze_PopupOptions Ze_ReadPopupOptions(const Ze_WString& text, bool readWinLevel) {
    Ze_PopupOptions options;
    options.closeFlag = FlagOf(text);
    Ze_WStrList items;
    // Delimiter ",", escape '\', empty items kept, quotes kept whole and
    // stripped, delimiters dropped, no brackets.
    (void)items.Parse(text, u",", '\\', 0, 1, 1, 1, 0);
    for (int i = 0; i < items.Count(); ++i)
        if (!items[i].IsEmpty())
            ApplyItem(items[i], readWinLevel, options);
    return options;
}
