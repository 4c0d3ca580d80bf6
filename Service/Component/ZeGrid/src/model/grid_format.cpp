// Selecting a format in the contents and reading its columns and bands.
#include "model/grid_format.h"

#include "ze_text.h"

namespace {

// Turns a format's element tree into columns and bands. Select finds the format element and hands
// a copy of its children to Apply, which clears the old layout and sends each section to
// ReadColumns or ReadBand. Cell attributes go through ZeGridSetCellAttr with the font releaser,
// and nested cells are read one level deep into the parent's own band. UpdateBands closes the
// work, since its results depend on the complete columns and body.
bool TagIs(const Ze_DOMElement& node, const char16_t* tag) {
    return ze_stricmpW(node.tag, tag) == 0;
}

bool HasChildElements(const Ze_DOMElement& node) {
    for (int i = 0; i < node.children.Count(); ++i)
        if (ZeGridIsElement(node.children.GetItem(i)) != 0)
            return true;
    return false;
}

// Attributes are applied in document order, so where two set the same field the later one wins.
void ApplyAttributes(Ze_GridCell& cell, const Ze_DOMElement& node, Ze_GridFontReleaser* fonts) {
    for (int i = 0; i < node.attrs.Count(); ++i) {
        const Ze_NamedStr* attr = node.attrs.GetItem(i);
        if (attr == nullptr)
            continue;
        const Ze_Variant value(attr->Str());
        (void)ZeGridSetCellAttr(&cell, attr->Id(), &value, fonts);
    }
}

// Spans below 1 become 1.
void NormaliseSpans(Ze_GridCell& cell) {
    if (cell.colspan < 1)
        cell.colspan = 1;
    if (cell.rowspan < 1)
        cell.rowspan = 1;
}

// Sub-cells inside the parent's span, their spans cut to it.
void ReadSubCells(Ze_GridCell& parent, const Ze_DOMElemList& children, Ze_GridFontReleaser* fonts) {
    for (int i = 0; i < children.Count(); ++i) {
        const Ze_DOMElement* node = children.GetItem(i);
        if (ZeGridIsElement(node) == 0 || !TagIs(*node, u"cell"))
            continue;
        Ze_GridCell sub;
        sub.align = 0;
        ApplyAttributes(sub, *node, fonts);
        // Positions are relative to the parent. A sub-cell whose col is never set keeps -1 and is
        // dropped here.
        if (sub.row < 0 || sub.row >= parent.rowspan || sub.col < 0 || sub.col >= parent.colspan)
            continue;
        NormaliseSpans(sub);
        // In a parent of colspan 3, a sub-cell at col 1 with colspan 5 is cut to 2.
        if (sub.rowspan > parent.rowspan - sub.row)
            sub.rowspan = parent.rowspan - sub.row;
        if (sub.colspan > parent.colspan - sub.col)
            sub.colspan = parent.colspan - sub.col;
        (void)parent.subCells.AddCell(sub);
    }
}

// Walks a band and its sub-cells, hands made fonts to the releaser and marks them as not made, so
// painting can make them again.
void ReleaseFonts(Ze_GridCellList& band, Ze_GridFontReleaser* fonts) {
    for (int i = 0; i < band.Count(); ++i) {
        const Ze_GridCell* cell = band.GetItem(i);
        if (cell == nullptr)
            continue;
        const bool own = cell->display.fontMade != 0 && cell->display.fontHandle != nullptr;
        // Cells with nothing to give back are passed over before GetSafeItem, which would unshare
        // the band for no gain.
        if (!own && cell->subCells.Count() == 0)
            continue;
        Ze_GridCell* writable = band.GetSafeItem(i);
        if (writable == nullptr)
            continue;
        if (own && fonts != nullptr)
            fonts->ReleaseFont(writable->display.fontHandle);
        writable->display.fontHandle = nullptr;
        writable->display.fontMade = 0;
        ReleaseFonts(writable->subCells, fonts);
    }
}

// Other text is read as a number, so "-1" comes through and ties the column to the one before it.
int FixValue(const Ze_WString& text) {
    if (ze_stricmpW(text, u"true") == 0)
        return 1;
    if (ze_stricmpW(text, u"false") == 0)
        return 0;
    return text.ToInteger();
}

}  // namespace

int ZeGridIsElement(const Ze_DOMElement* node) {
    return node != nullptr && (node->type == ZE_DOM_ELEMENT || node->type == ZE_DOM_EMPTY_ELEMENT) ? 1 : 0;
}

// A null root returns 0 and leaves formatId and the layout alone. The first format element with a
// matching id wins. When the default is asked for and no element bears that id, the root's own
// children are read as the format.
int Ze_GridFormat::Select(const Ze_DOMElemList* root, const Ze_WString& id, Ze_WString& formatId) {
    if (root == nullptr)
        return 0;
    const bool byDefault = id.IsEmpty() || ze_stricmpW(id, u"default") == 0;
    const char16_t* wanted = byDefault ? u"default" : static_cast<const char16_t*>(id);
    const Ze_DOMElement* chosen = nullptr;
    for (int i = 0; i < root->Count() && chosen == nullptr; ++i) {
        const Ze_DOMElement* node = root->GetItem(i);
        if (ZeGridIsElement(node) != 0 && TagIs(*node, u"format") &&
            ze_stricmpW(node->attrs.GetItemNN(u"id").Str(), wanted) == 0)
            chosen = node;
    }
    // Leaves before formatId or the layout is touched, so a failed selection keeps the current
    // format.
    if (chosen == nullptr && !byDefault)
        return -1;
    formatId = id;
    // The format is read from a copy: the root may belong to contents the
    // caller replaces later.
    const Ze_DOMElemList format = chosen != nullptr ? chosen->children : *root;
    Apply(format);
    return 0;
}

void Ze_GridFormat::RemoveAll() {
    // Must come before the bands are cleared, because the cells hold the handles to be released.
    FreeCellFonts();
    cols.RemoveAll();
    head.RemoveAll();
    body.RemoveAll();
    summary.RemoveAll();
}

// Sections may come in any order, and a repeated section adds to what the earlier one read.
// Elements with other tags are ignored.
void Ze_GridFormat::Apply(const Ze_DOMElemList& format) {
    RemoveAll();
    for (int i = 0; i < format.Count(); ++i) {
        const Ze_DOMElement* node = format.GetItem(i);
        if (ZeGridIsElement(node) == 0)
            continue;
        if (TagIs(*node, u"columns"))
            ReadColumns(node->children);
        else if (TagIs(*node, u"head"))
            ReadBand(head, node->children, true);
        else if (TagIs(*node, u"body"))
            ReadBand(body, node->children, false);
        else if (TagIs(*node, u"summ") || TagIs(*node, u"summary"))
            ReadBand(summary, node->children, false);
    }
    UpdateBands();
}

void Ze_GridFormat::ReadColumns(const Ze_DOMElemList& children) {
    for (int i = 0; i < children.Count(); ++i) {
        const Ze_DOMElement* node = children.GetItem(i);
        if (ZeGridIsElement(node) == 0 || !TagIs(*node, u"col"))
            continue;
        Ze_GridCol col;
        for (int a = 0; a < node->attrs.Count(); ++a) {
            const Ze_NamedStr* attr = node->attrs.GetItem(a);
            if (attr == nullptr)
                continue;
            if (ze_stricmpW(attr->Id(), u"width") == 0) {
                // A negative width would fold the columns over each other.
                const int width = attr->Str().ToInteger();
                col.width = width < 0 ? 0 : width;
                // Keeps the width the format gave, apart from width itself, which may change
                // later.
                col.orgWidth = col.width;
            } else if (ze_stricmpW(attr->Id(), u"fix") == 0) {
                col.fix = FixValue(attr->Str());
            } else if (ze_stricmpW(attr->Id(), u"style") == 0) {
                // Any style other than "fix" sets 0, so a style attribute placed after a fix
                // attribute overrides it.
                col.fix = ze_stricmpW(attr->Str(), u"fix") == 0 ? 1 : 0;
            }
        }
        (void)cols.AddCol(col);
    }
}

void Ze_GridFormat::ReadBand(Ze_GridCellList& band, const Ze_DOMElemList& children, bool isHead) {
    for (int i = 0; i < children.Count(); ++i) {
        const Ze_DOMElement* node = children.GetItem(i);
        if (ZeGridIsElement(node) == 0 || !TagIs(*node, u"cell"))
            continue;
        Ze_GridCell cell;
        // Set before the attributes are applied, so an align attribute replaces the head's
        // centring. The 0 for other bands leaves the choice to painting, which goes by display
        // kind.
        cell.align = isHead ? ze_GridAlignCenter : 0;
        ApplyAttributes(cell, *node, m_fonts);
        // A new cell starts with col -1, so one that is given no column is left out of the band.
        if (cell.col < 0 || cell.row < 0)
            continue;
        // Has to precede ReadSubCells: a parent rowspan of 0 would make it reject each sub-cell.
        NormaliseSpans(cell);
        if (HasChildElements(*node)) {
            // Child elements overrule whatever content kind the attributes set.
            cell.contentKind = ZE_GRID_CONTENT_SUBCELLS;
            ReadSubCells(cell, node->children, m_fonts);
        }
        (void)band.AddCell(cell);
    }
}

void Ze_GridFormat::UpdateBands() {
    cols.Recalc();
    int full = 0;
    for (int i = 0; i < body.Count() && full == 0; ++i) {
        const Ze_GridCell* cell = body.GetItem(i);
        // In a body of 2 lines, a suppressed cell at row 0 with rowspan 2 sets the flag; with
        // rowspan 1 it does not. LineCount has to be final by now.
        if (cell != nullptr && cell->suppress > 0 && cell->row == 0 && cell->rowspan == body.LineCount())
            full = 1;
    }
    body.SetHasFullSuppress(full);
}

void Ze_GridFormat::FreeCellFonts() {
    ReleaseFonts(head, m_fonts);
    ReleaseFonts(body, m_fonts);
    ReleaseFonts(summary, m_fonts);
}

Ze_GridCellList* Ze_GridFormat::BandOf(const Ze_WString& tag) {
    if (ze_stricmpW(tag, u"head") == 0)
        return &head;
    if (ze_stricmpW(tag, u"body") == 0)
        return &body;
    if (ze_stricmpW(tag, u"summ") == 0 || ze_stricmpW(tag, u"summary") == 0)
        return &summary;
    return nullptr;
}
