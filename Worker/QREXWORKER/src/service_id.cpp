// Splitting service ids and judging outside names; see ze_serviceid.h.
#include "ze_serviceid.h"

namespace {

// Splits service ids of the form "group::name" and judges names by their text alone, without
// touching the file system. ZeSplitServiceId handles the id of a service and moves system names
// into their own group, while ZeSplitIncludeName handles an include entry and falls back to the
// caller's group. The two path checks differ in strictness: ZeIsSafeServicePath allows
// subdirectories, ZeIsBaseModuleName allows no separator at all.
constexpr char16_t kSystemPrefix[] = u"dbm_svc_";
// Must equal the number of characters in kSystemPrefix, or the comparison with Left() can never
// match.
constexpr int kSystemPrefixLength = 8;

bool HasDotDotSegment(const Ze_WString& text) {
    const int length = text.GetLength();
    const char16_t* units = text;
    int segmentStart = 0;
    for (int i = 0; i <= length; ++i) {
        // The end of the text closes a segment too: in "a/.." the last one starts at 2 and is
        // checked at i = 4.
        const bool end = i == length || units[i] == u'/' || units[i] == u'\\';
        if (!end)
            continue;
        if (i - segmentStart == 2 && units[segmentStart] == u'.' && units[segmentStart + 1] == u'.')
            return true;
        segmentStart = i + 1;
    }
    return false;
}

}  // namespace

bool ZeIsSystemServiceName(const Ze_WString& name) {
    return name.GetLength() >= kSystemPrefixLength && name.Left(kSystemPrefixLength).CompareNoCase(kSystemPrefix) == 0;
}

Ze_ServiceId ZeSplitServiceId(const Ze_WString& id) {
    Ze_ServiceId out;
    const int at = id.Find(u"::");
    if (at >= 0) {
        out.group = id.Left(at);
        out.name = id.Mid(at + 2);
    } else {
        out.name = id;
    }
    // The prefix overrides a group given in the id: "a::dbm_svc_x" ends up in "_system_".
    if (ZeIsSystemServiceName(out.name))
        out.group = u"_system_";
    return out;
}

Ze_ServiceId ZeSplitIncludeName(const Ze_WString& entry, const Ze_WString& defaultGroup) {
    // The search starts at 1, so a leading "::" does not make an empty group: "::x" stays whole as
    // the name, in the default group.
    const int at = entry.GetLength() > 0 ? entry.Find(u"::", 1) : -1;
    if (at >= 1)
        return {entry.Left(at), entry.Mid(at + 2)};
    return {defaultGroup, entry};
}

Ze_WString ZeServiceFileName(const Ze_WString& name) {
    if (name.Find(u'.') >= 0)
        return name;
    Ze_WString file = name;
    file += u".xml";
    return file;
}

bool ZeIsSafeServicePath(const Ze_WString& text) {
    const int length = text.GetLength();
    const char16_t* units = text;
    if (length == 0)
        return true;
    if (units[0] == u'/' || units[0] == u'\\')
        return false;
    const bool drive = length >= 2 && units[1] == u':' &&
                       ((units[0] >= u'A' && units[0] <= u'Z') || (units[0] >= u'a' && units[0] <= u'z'));
    return !drive && !HasDotDotSegment(text);
}

bool ZeIsBaseModuleName(const Ze_WString& name) {
    const int length = name.GetLength();
    if (length == 0)
        return false;
    const char16_t* units = name;
    for (int i = 0; i < length; ++i) {
        if (units[i] < 0x20 || units[i] == u'/' || units[i] == u'\\' || units[i] == u':')
            return false;
    }
    // Stricter than ZeIsSafeServicePath, which accepts "a..b" because the dots are not a whole
    // segment.
    return name.Find(u"..") < 0;
}
