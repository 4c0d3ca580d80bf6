// CBackgroundView: the form view with the form's background colour painted
// under its components. The view paints only the components; until it
// paints the background itself the program uses this small subclass.
#pragma once

#include "ze_browseview.h"

class CBackgroundView : public Ze_BrowseView {
public:
    using Ze_BrowseView::Ze_BrowseView;

protected:
    void OnDraw(osl::HDC hdc) override;
};
