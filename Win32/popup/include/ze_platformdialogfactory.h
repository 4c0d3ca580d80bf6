// Ze_PlatformDialogFactory: the popup factory the program sets in its
// shell (Ze_Win32Shell::popupFactory) so that Dialog and Open make
// Ze_PlatformDialog windows. It holds no state; one may serve every
// container.
#pragma once

#include <memory>

#include "ze_popupfactory.h"

class Ze_PlatformDialog;

class Ze_PlatformDialogFactory : public Ze_PopupFactory {
public:
    void RunDialog(Ze_Win32Container& opener, const Ze_PopupRequest& request, Ze_Variant& closeValue) override;
    bool OpenPopup(Ze_Win32Container& opener, const Ze_PopupRequest& request) override;

protected:
    // The popup object of a request; a derived factory may make another
    // kind (one fed without a download).
    virtual std::unique_ptr<Ze_PlatformDialog> MakePopup(Ze_Win32Container& opener, const Ze_PopupRequest& request);
};
