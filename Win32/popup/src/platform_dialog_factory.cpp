// The factory behind Dialog and Open: a modal popup on the opener's frame,
// a modeless one that owns itself.
#include <memory>

#include "ze_platformdialog.h"
#include "ze_platformdialogfactory.h"

void Ze_PlatformDialogFactory::RunDialog(Ze_Win32Container& opener, const Ze_PopupRequest& request,
                                         Ze_Variant& closeValue) {
    const std::unique_ptr<Ze_PlatformDialog> popup = MakePopup(opener, request);
    // Listed just for the run, so that CloseAll on the opener's list can end this popup's nested
    // loop.
    Ze_PopupWindowList& list = opener.GetPopupList();
    (void)list.Add(popup.get());
    (void)popup->RunModal(request.parent);
    (void)list.Remove(popup.get());
    // The container outlives the window, so the value is still readable here. RunModal's result is
    // dropped, so a popup whose window was never created comes this way too.
    closeValue = popup->Container().GetCloseValue();
}

bool Ze_PlatformDialogFactory::OpenPopup(Ze_Win32Container& opener, const Ze_PopupRequest& request) {
    // The popup takes ownership of itself and lets go in PostNcDestroy, or before false is
    // returned when window creation fails.
    return Ze_PlatformDialog::OpenModeless(MakePopup(opener, request), opener.GetPopupList(), request.parent);
}

std::unique_ptr<Ze_PlatformDialog> Ze_PlatformDialogFactory::MakePopup(Ze_Win32Container& opener,
                                                                       const Ze_PopupRequest& request) {
    return std::make_unique<Ze_PlatformDialog>(opener, request);
}
