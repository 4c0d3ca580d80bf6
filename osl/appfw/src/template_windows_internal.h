// What dialogs and form views share: the template's font, owned, and the
// item windows made from the template inside a parent window.
#pragma once

#include "osl/appfw/dialog_template.h"
#include "osl/gdi/gdi.h"

namespace osl::appfw_detail {

class TemplateFont {
public:
    TemplateFont() = default;
    explicit TemplateFont(const DialogTemplate& t);
    TemplateFont(const TemplateFont&) = delete;
    TemplateFont& operator=(const TemplateFont&) = delete;
    ~TemplateFont();

    HFONT Get() const { return m_font; }
    // The font's dialog base units.
    SIZE BaseUnits() const;

private:
    HFONT m_font = nullptr;
};

// The template's size in pixels (client area).
RECT TemplateClientRect(const DialogTemplate& t, const TemplateFont& font);
// Makes every item as a child of `parent` with the font set; false (and
// the items made so far left to the parent's destruction) when a class is
// unknown.
bool CreateTemplateItems(HWND parent, const DialogTemplate& t, const TemplateFont& font);

}  // namespace osl::appfw_detail
