// The application menu's commands as the main frame routes them: updates
// take the item's enable state and go on to the document; a command runs
// its url as a script ("script:" or "expr:" with text after it, or a call)
// or opens it as the application's new initial URL.
#include "ze_expr.h"
#include "ze_main_frame_logic.h"
#include "ze_platformglobal.h"
#include "ze_win32container.h"

namespace {
// True when text is longer than prefix and starts with it in any case.
bool StartsWithScheme(const Ze_WString& text, const char16_t* prefix, int length) {
    return text.GetLength() > length && text.Left(length).CompareNoCase(prefix) == 0;
}
}  // namespace

bool Ze_MainFrameLogic::OnCmdMsg(unsigned commandId, int notification, int* enabled) {
    if (m_menuHandler.GetMenuItemList().Count() == 0)
        return false;
    const int position = m_menuHandler.GetItemPosition(static_cast<int>(commandId));
    if (position < 0)
        return false;
    if (notification == -1) {
        if (enabled != nullptr)
            *enabled = m_menuHandler.DoUpdateSelect(position);
        return false;  // the document settles the final state
    }
    if (notification != 0)
        return false;
    const char16_t* url = m_menuHandler.DoSelect(position);
    if (url != nullptr && url[0] != 0)
        RunMenuUrl(Ze_WString(url));
    return true;
}

void Ze_MainFrameLogic::RunMenuUrl(const Ze_WString& url) {
    Ze_Win32Container* container = m_host.MainContainer();
    Ze_WString script;
    if (StartsWithScheme(url, u"script:", 7))
        script = url.Mid(7);
    else if (StartsWithScheme(url, u"expr:", 5))
        script = url.Mid(5);
    else if (url.Find(u'(') > 0)
        script = url;
    if (!script.IsEmpty()) {
        if (container == nullptr)
            return;
        Ze_Variant value;
        (void)container->Evaluate(script, value);
        return;
    }
    Ze_PlatformGlobal* application = m_host.Application();
    if (application == nullptr || url.CompareNoCase(application->GetInitURL()) == 0)
        return;
    application->SetInitURL(url);
    Reload();
}
