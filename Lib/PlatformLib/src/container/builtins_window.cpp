// The built-ins that call the program's operations of the container:
// popups and dialogs, mouse capture and the tab order, navigation and the
// outside browser, the cache and session, scrolling and coordinates, the
// popup and main menus, outside programs and the message loop.
#include "container/builtin_call.h"
#include "ze_component_codes.h"
#include "ze_container.h"

namespace {
// The same text as in builtins_context.cpp, so an OnError handler gets one source name from both
// tables.
constexpr char16_t kScriptSource[] = u"VelmoScript";

// The arguments of Dialog and Open: sizes and position -1 when missing;
// a width and a height both below 10 mean the default size.
struct PopupArguments {
    // The indexes follow the order in the usage texts of Dialog and Open, where the fifth
    // argument, CloseButtonEnableFlag, lands in options. Changing one means changing the other.
    explicit PopupArguments(const Ze_BuiltinCall& call)
        : url(call.Text(0)),
          argument(call.Text(1)),
          width(call.Integer(2, -1)),
          height(call.Integer(3, -1)),
          options(call.Text(4)),
          left(call.Integer(5, -1)),
          top(call.Integer(6, -1)) {
        // Both sizes must be small for the default to apply: 5 by 5 becomes -1 by -1, but 5 by 300
        // is kept as given. A call with a width of 300 and no height likewise keeps 300 and -1.
        if (width < 10 && height < 10) {
            width = -1;
            height = -1;
        }
    }
    // Held by value, because Text returns a temporary; the copies live until the container's call
    // is over.
    Ze_WString url;
    Ze_WString argument;
    int width;
    int height;
    Ze_WString options;
    int left;
    int top;
};

// A failure goes to the form's OnError; the script goes on.
Ze_Result ReportOnly(Ze_Container& container, Ze_Result result) {
    // Only codes below 0 reach OnError. Warnings are dropped without a report, and the answer is
    // success in both cases.
    if (result.GetLastCode() < 0)
        container.FireOnError(kScriptSource, result);
    return {};
}

// The dialog's answer comes back through the script's return value, which the container fills
// itself. No result is checked here, so nothing is reported to OnError from this function.
Ze_Result Dialog(const Ze_BuiltinCall& call) {
    const PopupArguments a(call);
    call.Container().Dialog(a.url, a.argument, a.width, a.height, a.options, a.left, a.top, call.Ret());
    return {};
}

// Takes the same arguments as Dialog but hands over no return value. A failure is reported through
// ReportOnly, so the statements after Open still run.
Ze_Result Open(const Ze_BuiltinCall& call) {
    const PopupArguments a(call);
    return ReportOnly(call.Container(),
                      call.Container().Open(a.url, a.argument, a.width, a.height, a.options, a.left, a.top));
}

// Handles failure like Open: OnError is told and the script continues.
Ze_Result NewWindow(const Ze_BuiltinCall& call) {
    return ReportOnly(call.Container(), call.Container().NewWindow(call.Text(0)));
}

// The container's answer is dropped, so a capture that was not granted goes unnoticed by the
// script. ReleaseCapture does the same.
Ze_Result SetCapture(const Ze_BuiltinCall& call) {
    (void)call.Container().SetCapture();
    return {};
}

Ze_Result ReleaseCapture(const Ze_BuiltinCall& call) {
    (void)call.Container().ReleaseCapture();
    return {};
}

// When there is no next component the return value stays as the engine passed it; it is not
// emptied as in Find. GetPrevComponent and GetCurrentComponent keep the same rule.
Ze_Result GetNextComponent(const Ze_BuiltinCall& call) {
    if (Ze_ComponentWrapper* wrapper = call.Container().GetNextComponent())
        call.ReturnComponent(wrapper);
    return {};
}

Ze_Result GetPrevComponent(const Ze_BuiltinCall& call) {
    if (Ze_ComponentWrapper* wrapper = call.Container().GetPrevComponent())
        call.ReturnComponent(wrapper);
    return {};
}

Ze_Result GetCurrentComponent(const Ze_BuiltinCall& call) {
    if (Ze_ComponentWrapper* wrapper = call.Container().GetCurrentComponent())
        call.ReturnComponent(wrapper);
    return {};
}

Ze_Result Play(const Ze_BuiltinCall& call) {
    (void)call.Container().Play(call.Text(0));
    return {};
}

// The user's answer is written to the return value by the container. The row demands one argument,
// so the "(null)" text that Alert uses is not needed here.
Ze_Result Confirm(const Ze_BuiltinCall& call) {
    call.Container().Confirm(call.Text(0), call.Ret());
    return {};
}

// The running script ends, whatever the program answered.
Ze_Result Go(const Ze_BuiltinCall& call) {
    (void)call.Container().GoURL(call.Value(0), call.Ret());
    return Ze_Result(ze_EndScript);
}

// Ends the running script as Go does, even when the reload itself failed: statements after it do
// not run.
Ze_Result Reload(const Ze_BuiltinCall& call) {
    (void)call.Container().Reload();
    return Ze_Result(ze_EndScript);
}

// The argument is passed as the value itself, not as text, so the container sees the type the
// script gave. What the script gets back is up to the container, which receives the return value.
Ze_Result ExecBrowser(const Ze_BuiltinCall& call) {
    call.Container().ExecBrowser(call.Value(0), call.Ret());
    return {};
}

Ze_Result ExecShell(const Ze_BuiltinCall& call) {
    call.Container().ExecShell(call.Value(0), call.Ret());
    return {};
}

Ze_Result OptionDialog(const Ze_BuiltinCall& call) {
    call.Container().OptionDialog(call.Ret());
    return {};
}

// Tells the script nothing about a failure, unlike ResetCache, whose result goes back to the
// caller as it is.
Ze_Result DeleteCacheAll(const Ze_BuiltinCall& call) {
    (void)call.Container().DeleteCacheAll();
    return {};
}

Ze_Result ResetCache(const Ze_BuiltinCall& call) {
    return call.Container().ResetCache();
}

// Text arguments are turned into integers first. A warning from the container becomes 0, while a
// failure goes back and ends the expression.
Ze_Result SetScroll(const Ze_BuiltinCall& call) {
    return ZeFailureOnly(call.Container().SetScroll(call.Integer(0), call.Integer(1)));
}

Ze_Result GetHScroll(const Ze_BuiltinCall& call) {
    call.Ret() = call.Container().GetHScroll();
    return {};
}

Ze_Result GetVScroll(const Ze_BuiltinCall& call) {
    call.Ret() = call.Container().GetVScroll();
    return {};
}

// The message is kept in a local so that the pointer stays valid during the call. Without a second
// argument the container gets a pointer to an empty text, not null.
Ze_Result UserNotify(const Ze_BuiltinCall& call) {
    const Ze_WString message = call.Text(1);
    call.Container().UserNotify(call.Integer(0), static_cast<const char16_t*>(message));
    return {};
}

// The row demands exactly 12 arguments, so no default is used here. Positions 6 and 7 (x, y) and
// 10 and 11 (row, cell) are read as integers, position 9 goes on as the unchanged value, and the
// rest are texts.
Ze_Result TrackPopupMenu(const Ze_BuiltinCall& call) {
    call.Container().TrackPopupMenu(call.Text(0), call.Text(1), call.Text(2), call.Text(3), call.Text(4), call.Text(5),
                                    call.Integer(6), call.Integer(7), call.Text(8), call.Value(9), call.Integer(10),
                                    call.Integer(11));
    return {};
}

// The row accepts exactly one argument; a second one is refused by the count check before this
// runs.
Ze_Result LoadMenu(const Ze_BuiltinCall& call) {
    call.Container().LoadMenu(call.Text(0));
    return {};
}

Ze_Result UnloadMenu(const Ze_BuiltinCall& call) {
    call.Container().UnloadMenu();
    return {};
}

Ze_Result InitSession(const Ze_BuiltinCall& call) {
    call.Container().InitSession();
    return {};
}

Ze_Result CloseSession(const Ze_BuiltinCall& call) {
    call.Container().CloseSession();
    return {};
}

Ze_Result ExecUpdater(const Ze_BuiltinCall& call) {
    call.Container().ExecUpdater();
    return {};
}

// The result goes back whole, without ZeFailureOnly, so codes above 0 reach the caller as well as
// failures.
Ze_Result ExecProc(const Ze_BuiltinCall& call) {
    return call.Container().ExecProc(call.Text(0), call.Text(1));
}

// The component is passed as the unchanged value and the position as an integer. One call converts
// one axis, so a script needs ClientToScreenY as well for a full point.
Ze_Result ClientToScreenX(const Ze_BuiltinCall& call) {
    call.Ret() = call.Container().ClientToScreenX(call.Value(0), call.Integer(1));
    return {};
}

Ze_Result ClientToScreenY(const Ze_BuiltinCall& call) {
    call.Ret() = call.Container().ClientToScreenY(call.Value(0), call.Integer(1));
    return {};
}

// The opposite direction of ClientToScreenX, with the same arguments in the same order.
Ze_Result ScreenToClientX(const Ze_BuiltinCall& call) {
    call.Ret() = call.Container().ScreenToClientX(call.Value(0), call.Integer(1));
    return {};
}

Ze_Result ScreenToClientY(const Ze_BuiltinCall& call) {
    call.Ret() = call.Container().ScreenToClientY(call.Value(0), call.Integer(1));
    return {};
}

Ze_Result PrintScreen(const Ze_BuiltinCall& call) {
    call.Container().PrintScreen();
    return {};
}

// The answer of the message loop is dropped and the script goes on whatever it was.
Ze_Result Idle(const Ze_BuiltinCall& call) {
    (void)call.Container().Idle();
    return {};
}

// ZeRunBuiltin checks the counts before it runs a row, so the functions read their required
// arguments without testing Has. TrackPopupMenu and LoadMenu are the rows with an upper bound; the
// others ignore surplus arguments. UserNotify needs just the number, although its usage text shows
// the message without brackets.
constexpr Ze_BuiltinEntry kRows[] = {
    {u"Dialog", 2, kAnyCount, u"Dialog(URL,Arguement[,widht,height,CloseButtonEnableFlag,left,top])", &Dialog},
    {u"SetCapture", 0, kAnyCount, nullptr, &SetCapture},
    {u"ReleaseCapture", 0, kAnyCount, nullptr, &ReleaseCapture},
    {u"GetNextComponent", 0, kAnyCount, nullptr, &GetNextComponent},
    {u"GetPrevComponent", 0, kAnyCount, nullptr, &GetPrevComponent},
    {u"GetCurrentComponent", 0, kAnyCount, nullptr, &GetCurrentComponent},
    {u"Open", 2, kAnyCount, u"Open(URL,Arguement[,widht,height,CloseButtonEnableFlag,left,top])", &Open},
    {u"NewWindow", 1, kAnyCount, u"NewWindow(url)", &NewWindow},
    {u"Play", 1, kAnyCount, u"Play(FilePath)", &Play},
    {u"confirm", 1, kAnyCount, u"Confirm(Msg)", &Confirm},
    {u"Go", 1, kAnyCount, u"Go(URL)", &Go},
    {u"ExecBrowser", 1, kAnyCount, u"ExecBrowser(URL)", &ExecBrowser},
    {u"ExecShell", 1, kAnyCount, u"ExecShell(URL)", &ExecShell},
    {u"Reload", 0, kAnyCount, nullptr, &Reload},
    {u"OptionDialog", 0, kAnyCount, nullptr, &OptionDialog},
    {u"DeleteCacheAll", 0, kAnyCount, nullptr, &DeleteCacheAll},
    {u"ResetCache", 0, kAnyCount, nullptr, &ResetCache},
    {u"SetScroll", 2, kAnyCount, u"SetScroll(iXPos, iYPos)", &SetScroll},
    {u"GetHScroll", 0, kAnyCount, nullptr, &GetHScroll},
    {u"GetVScroll", 0, kAnyCount, nullptr, &GetVScroll},
    {u"UserNotify", 1, kAnyCount, u"UserNotify(nNotifyID, Msg)", &UserNotify},
    {u"TrackPopupMenu", 12, 12,
     u"TrackPopupMenu(datasetid, levelcol, menuidcol, textcol, statuscol, imagecol, x, y, callback, obectID, row, "
     u"cell)",
     &TrackPopupMenu},
    {u"LoadMenu", 1, 1, u"LoadMenu(MenuName)", &LoadMenu},
    {u"UnloadMenu", 0, kAnyCount, nullptr, &UnloadMenu},
    {u"InitSession", 0, kAnyCount, nullptr, &InitSession},
    {u"CloseSession", 0, kAnyCount, nullptr, &CloseSession},
    {u"ExecUpdater", 0, kAnyCount, nullptr, &ExecUpdater},
    {u"ExecProc", 2, kAnyCount, u"ExecProc(strExeName, strCommand)", &ExecProc},
    {u"ClientToScreenX", 2, kAnyCount, u"ClientToScreenX(compid,posx)", &ClientToScreenX},
    {u"ClientToScreenY", 2, kAnyCount, u"ClientToScreenY(compid,posy)", &ClientToScreenY},
    {u"ScreenToClientX", 2, kAnyCount, u"ScreenToClientX(compid,posx)", &ScreenToClientX},
    {u"ScreenToClientY", 2, kAnyCount, u"ScreenToClientY(compid,posy)", &ScreenToClientY},
    {u"PrintScreen", 0, kAnyCount, nullptr, &PrintScreen},
    {u"Idle", 0, kAnyCount, nullptr, &Idle},
};
}  // namespace

// Refers to this file's own kRows; the context table has the same name, but each lives in an
// unnamed namespace.
std::span<const Ze_BuiltinEntry> ZeWindowBuiltins() {
    return kRows;
}
