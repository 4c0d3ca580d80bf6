// The built-ins that call operations of the context itself: transactions,
// text codes, message boxes and trace lines, closing, settings, the device,
// the wait cursor, timers, components made and found by scripts, script
// text and cache files.
#include "container/builtin_call.h"
#include "osl/ui/metrics.h"
#include "ze_cachemng.h"
#include "ze_container.h"
#include "ze_platformglobal.h"
#include "ze_platformmode.h"

namespace {
// First argument of FireOnError, so a failed Transaction is reported under this name.
constexpr char16_t kScriptSource[] = u"VelmoScript";

// The first argument as text, "(null)" without arguments.
Ze_WString TextOrNull(const Ze_BuiltinCall& call) {
    return call.Has(0) ? call.Text(0) : Ze_WString(u"(null)");
}

// A failure is told three ways: the form's OnError runs, the script's return value is the text
// "FALSE", and the result itself goes back to the caller. Open in the window table differs here:
// it reports the error and then answers success. Codes of 0 and above, warnings included, count as
// "TRUE".
Ze_Result Transaction(const Ze_BuiltinCall& call) {
    Ze_Container& container = call.Container();
    Ze_Result result =
        container.Transaction(call.Text(0), call.Text(1), call.Text(2), call.Text(3), call.Text(4), call.Text(5));
    if (result.GetLastCode() < 0) {
        container.FireOnError(kScriptSource, result);
        call.Ret() = u"FALSE";
    } else {
        call.Ret() = u"TRUE";
    }
    return result;
}

// Gives the first UTF-16 unit as decimal text, not as a number: "ABC" gives "65". An empty text is
// tested first and gives "0", so its first unit is not read.
Ze_Result Asc(const Ze_BuiltinCall& call) {
    const Ze_WString text = call.Text(0);
    const int code = text.IsEmpty() ? 0 : static_cast<const char16_t*>(text)[0];
    call.Ret() = Ze_Variant(code).ToString();
    return {};
}

// Keeps the low 16 bits of the number, so 65601 (0x10041) gives the same "A" as 65 (0x41). The
// length 1 is passed because code is a single unit with no terminator after it.
Ze_Result Chr(const Ze_BuiltinCall& call) {
    const char16_t code = static_cast<char16_t>(call.Integer(0) & 0xFFFF);
    call.Ret().Set(&code, 1);
    return {};
}

Ze_Result Alert(const Ze_BuiltinCall& call) {
    call.Container().Alert(TextOrNull(call));
    return {};
}

// The text is built only in trace mode; otherwise the call does nothing and still succeeds.
Ze_Result Trace(const Ze_BuiltinCall& call) {
    if (IsTraceMode() == 1)
        call.Container().ShowMessage(TextOrNull(call));
    return {};
}

// A missing argument is passed as the integer 0 rather than as the empty value. The container's
// result goes back unfiltered, warnings included.
Ze_Result Close(const Ze_BuiltinCall& call) {
    return call.Container().Close(call.Has(0) ? call.Value(0) : Ze_Variant(0));
}

// A stored empty text cannot be told from a missing one: both give the second argument, or the
// empty text when that is absent too.
Ze_Result GetReg(const Ze_BuiltinCall& call) {
    Ze_WString value = call.Container().GetReg(call.Text(0));
    call.Ret() = value.IsEmpty() ? call.Text(1) : value;
    return {};
}

// Any answer of the container other than 1 becomes 0, so scripts see just these two numbers.
Ze_Result SetReg(const Ze_BuiltinCall& call) {
    call.Ret() = call.Container().SetReg(call.Text(0), call.Text(1)) == 1 ? 1 : 0;
    return {};
}

// Without an argument the answer is the cache manager's agent text. When there is no application
// or no cache manager, the return value stays as the engine passed it.
Ze_Result GetDeviceInfo(const Ze_BuiltinCall& call) {
    if (!call.Has(0)) {
        Ze_PlatformGlobal* application = call.Container().GetPlatformGlobal();
        if (Ze_CacheMng* cache = application != nullptr ? application->GetCacheMng() : nullptr)
            call.Ret() = cache->GetAgentInfo();
        return {};
    }
    // Compare is used here, not CompareNoCase as in DeleteCacheFile, so the case of the name
    // matters. An unknown name leaves the return value untouched and is no error.
    const Ze_WString what = call.Text(0);
    if (what.Compare(u"CXScreen") == 0)
        call.Ret() = osl::GetSystemMetrics(osl::SM_CXSCREEN);
    else if (what.Compare(u"CYScreen") == 0)
        call.Ret() = osl::GetSystemMetrics(osl::SM_CYSCREEN);
    return {};
}

// On only for the integer 1 as stored: the text "1" turns it off.
Ze_Result SetWaitCursor(const Ze_BuiltinCall& call) {
    // A missing argument arrives as the empty value, which is not of integer type, so it turns the
    // cursor off.
    const Ze_Variant& on = call.Value(0);
    (void)call.Container().SetWaitCursor(on.vt == ZE_VT_INTEGER && on.ToInteger() == 1 ? 1 : 0);
    return {};
}

// Both arguments go on unconverted. The container's answer is dropped, so a script does not learn
// that a timer failed to start.
Ze_Result SetTimer(const Ze_BuiltinCall& call) {
    (void)call.Container().SetTimer(call.Value(0), call.Value(1));
    return {};
}

Ze_Result KillTimer(const Ze_BuiltinCall& call) {
    (void)call.Container().KillTimer(call.Value(0));
    return {};
}

// The return value is not set; a script gets a reference to the new component through Find. A
// missing attribute is passed as the empty text.
Ze_Result Create(const Ze_BuiltinCall& call) {
    return ZeFailureOnly(call.Container().CreateComponent(call.Text(0), call.Text(1), call.Text(2)));
}

// An unknown id empties the return value, whereas GetNextComponent and its kin leave it alone.
Ze_Result Find(const Ze_BuiltinCall& call) {
    const Ze_WString id = call.Text(0);
    call.ReturnComponent(call.Container().FindComponent(static_cast<const char16_t*>(id)));
    return {};
}

Ze_Result Destroy(const Ze_BuiltinCall& call) {
    return ZeFailureOnly(call.Container().DestroyComponent(call.Text(0)));
}

// Succeeds whatever the script text did; its outcome reaches the caller through the return value
// alone.
Ze_Result CallScript(const Ze_BuiltinCall& call) {
    Ze_WString text = call.Text(0);
    call.Ret() = call.Container().CallScript(text);
    return {};
}

// A dataset reply only for a third argument "FALSE" or "0" (any case).
Ze_Result DeleteCacheFile(const Ze_BuiltinCall& call) {
    Ze_WString url = call.Text(0);
    Ze_WString suffix = call.Text(1);
    const Ze_WString kind = call.Text(2);
    // With the url alone, kind is empty and formFile is 1; "false" in any case gives 0, while
    // "TRUE" or "1" gives 1.
    const int formFile = kind.CompareNoCase(u"FALSE") == 0 || kind.CompareNoCase(u"0") == 0 ? 0 : 1;
    call.Container().DeleteCacheFile(url, suffix, formFile);
    return {};
}

// Names are looked up without regard to case, so a new row must differ from the others by more
// than case, in the window table too. The minimum count covers the arguments a row needs; further
// ones are either read with a default or ignored.
constexpr Ze_BuiltinEntry kRows[] = {
    {u"Transaction", 6, 6, nullptr, &Transaction},
    {u"ASC", 1, 1, u"asc = asc(chr)", &Asc},
    {u"CHR", 1, 1, u"chr=CHR(asc)", &Chr},
    {u"Alert", 0, kAnyCount, nullptr, &Alert},
    {u"trace", 0, kAnyCount, nullptr, &Trace},
    {u"close", 0, kAnyCount, nullptr, &Close},
    {u"GetReg", 1, kAnyCount, u"GetReg(Key[,defaultValue])", &GetReg},
    {u"SetReg", 2, kAnyCount, u"SetReg(Key,Value)", &SetReg},
    {u"GetDeviceInfo", 0, kAnyCount, nullptr, &GetDeviceInfo},
    {u"SetWaitCursor", 0, kAnyCount, nullptr, &SetWaitCursor},
    {u"SetTimer", 2, kAnyCount, u"SetTimer(EventID,Elapse)", &SetTimer},
    {u"KillTimer", 1, kAnyCount, u"KillTimer(EventID)", &KillTimer},
    {u"Create", 2, kAnyCount, u"Create(componentID,CompName[,attribute])", &Create},
    {u"Find", 1, kAnyCount, u"FindComponent(componentID)", &Find},
    {u"Destroy", 1, kAnyCount, u"Destroy(componentID)", &Destroy},
    {u"CallScript", 1, kAnyCount, u"CallScript(strFuncName)", &CallScript},
    {u"DeleteCacheFile", 1, kAnyCount, u"DeleteCacheFile(url)", &DeleteCacheFile},
};
}  // namespace

// The span points at the static table, so it stays valid for the whole run and callers need no
// copy.
std::span<const Ze_BuiltinEntry> ZeContextBuiltins() {
    return kRows;
}
