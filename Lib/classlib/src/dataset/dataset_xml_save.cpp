// Writing the dataset XML form: a "dataset" element holding "column"
// elements (constants), "colinfo" elements (columns) and "record" elements
// (rows, with "org_record" for the originals of updated rows).
#include <vector>

#include "ze_codepage.h"
#include "ze_dataset.h"
#include "ze_domelement.h"

namespace {

// Appends a node to parent and returns it, private and pointing at parent.
Ze_DOMElement* AddChild(Ze_DOMElement& parent, int type, const Ze_WString& tag) {
    // The new node takes over the code page of the list it is going to join.
    Ze_DOMElement node(parent.children.codePage);
    node.type = type;
    node.tag = tag;
    // The local node ends with this function, so callers must fill in the item fetched back from
    // the list.
    const int at = parent.children.Add(node, &parent);
    return at < 0 ? nullptr : parent.children.GetSafeItem(at);
}

// Text becomes a child node of its own because the loader takes an element's content from its
// first child.
void AddText(Ze_DOMElement& parent, const Ze_WString& text) {
    if (Ze_DOMElement* node = AddChild(parent, ZE_DOM_TEXT, Ze_WString()))
        node->text = text;
}

// The text of a cell: Base64 of the bytes for a BLOB column.
Ze_WString CellText(const Ze_Variant& cell, bool blob) {
    if (!blob)
        return cell.ToString();
    // ChangeType works in place, so the conversion is done on a copy and the row's own cell keeps
    // its type.
    Ze_Variant bytes(cell);
    bytes.ChangeType(ZE_VT_BINARY);
    const Ze_AString base64 = bytes.GetConstBinary()->EncodeBase64();
    return Ze_WString(static_cast<const char*>(base64), base64.GetLength(), 0);
}

// One element per column, named by the column id. Current values leave out
// empty texts; originals and deleted rows keep every value but an empty
// STRING.
bool AddCells(Ze_DOMElement& parent, const Ze_Record& record, const Ze_ColList& columns, bool original) {
    for (int c = 0; c < columns.Count(); ++c) {
        const Ze_ColInfo& column = columns[c];
        // A null pointer means the record has no cell for this column; the column then still gets
        // an element, but an empty one.
        const Ze_Variant* cell = record.GetItem(c);
        Ze_WString text;
        bool withText = false;
        if (cell != nullptr) {
            text = CellText(*cell, column.type == ZE_COL_BLOB);
            // An original of another type with an empty text still becomes a full element with an
            // empty text node, while a current value with the same text becomes an empty element.
            withText = original ? !(cell->vt == ZE_VT_STRING && text.IsEmpty()) : !text.IsEmpty();
        }
        // Writing an element for valueless columns as well matters on loading: a record without
        // any child element adds no row, so a row with no values at all would be lost.
        Ze_DOMElement* node = AddChild(parent, withText ? ZE_DOM_ELEMENT : ZE_DOM_EMPTY_ELEMENT, column.id);
        if (node == nullptr)
            return false;
        if (withText)
            AddText(*node, text);
    }
    return true;
}

}  // namespace

// Returns the position of the new dataset element in parent, or -1 on failure. BuildTree uses the
// position to find the element again.
int Ze_Dataset::SaveXmlHead(Ze_DOMElement& parent, int withDeclaration, unsigned declaredCodePage) const {
    // The declaration has to be added before the dataset element, as XML allows it only at the
    // very start, and its version must come before its encoding.
    if (withDeclaration == 1) {
        Ze_DOMElement* declaration = AddChild(parent, ZE_DOM_DECLARATION, Ze_WString(u"xml"));
        if (declaration == nullptr)
            return -1;
        declaration->attrs.AddStr(Ze_WString(u"version"), Ze_WString(u"1.0"), ZE_NAMEDSTR_KEEP);
        declaration->attrs.AddStr(Ze_WString(u"encoding"), Ze_WString(ze_findcharset(declaredCodePage), -1, 0),
                                  ZE_NAMEDSTR_KEEP);
    }
    Ze_DOMElement* dataset = AddChild(parent, ZE_DOM_ELEMENT, Ze_WString(u"dataset"));
    if (dataset == nullptr)
        return -1;
    dataset->attrs.AddStr(Ze_WString(u"id"), m_id, ZE_NAMEDSTR_KEEP);
    const int position = dataset->GetParentIndex();

    for (int i = 0; i < GetConstCount(); ++i) {
        const Ze_Variant& value = m_constColumns.Var(i);
        Ze_DOMElement* column = AddChild(*dataset, ZE_DOM_ELEMENT, Ze_WString(u"column"));
        if (column == nullptr)
            return -1;
        column->attrs.AddStr(Ze_WString(u"id"), m_constColumns.Id(i), ZE_NAMEDSTR_KEEP);
        column->attrs.AddStr(Ze_WString(u"type"), Ze_WString(value.GetTypeString()), ZE_NAMEDSTR_KEEP);
        AddText(*column, value.ToString());
    }
    // Columns in definition order.
    const int n = GetNormalCount();
    // Inverts the column order: columns A, B, C with orgIdx 2, 0, 1 are written as B, C, A. A slot
    // keeps the first column that claims it, an orgIdx outside 0 to n - 1 claims none, and
    // unclaimed slots stay null and are skipped below.
    std::vector<const Ze_ColInfo*> byOrgIdx(static_cast<std::size_t>(n), nullptr);
    for (int c = 0; c < n; ++c) {
        const int org = m_columns[c].orgIdx;
        if (org >= 0 && org < n && byOrgIdx[static_cast<std::size_t>(org)] == nullptr)
            byOrgIdx[static_cast<std::size_t>(org)] = m_columns.GetItem(c);
    }
    for (const Ze_ColInfo* column : byOrgIdx) {
        if (column == nullptr)
            continue;
        // The colinfo elements must precede the records, because the loader matches cell names
        // against the columns read so far and skips names it does not know.
        Ze_DOMElement* info = AddChild(*dataset, ZE_DOM_EMPTY_ELEMENT, Ze_WString(u"colinfo"));
        if (info == nullptr)
            return -1;
        info->attrs.AddStr(Ze_WString(u"id"), column->id, ZE_NAMEDSTR_KEEP);
        info->attrs.AddStr(Ze_WString(u"size"), Ze_WString::FromInteger(column->size), ZE_NAMEDSTR_KEEP);
        info->attrs.AddStr(Ze_WString(u"type"), Ze_WString(Ze_ColList::GetTypeStr(column->type)), ZE_NAMEDSTR_KEEP);
        // Tells readers that the cells of this column hold the Base64 text made by CellText.
        if (column->type == ZE_COL_BLOB)
            info->attrs.AddStr(Ze_WString(u"encrypt"), Ze_WString(u"base64"), ZE_NAMEDSTR_KEEP);
    }
    return position;
}

// Mode 0 writes all rows without states, mode 2 only inserted and updated rows, and other modes
// all rows with their states. Returns the number of records written, or -1, in which case the
// elements added so far remain in the tree.
int Ze_Dataset::SaveXmlData(Ze_DOMElement& datasetElement, int mode) const {
    int written = 0;
    for (int p = 0; p < m_records.Count(); ++p) {
        const Ze_Record& record = m_records[p];
        const int type = record.GetType();
        if (mode == 2 && type != ZE_ROW_INSERTED && type != ZE_ROW_UPDATED)
            continue;
        Ze_DOMElement* node = AddChild(datasetElement, ZE_DOM_ELEMENT, Ze_WString(u"record"));
        if (node == nullptr)
            return -1;
        // The loader decides by the first letter of type alone, and a record without the attribute
        // loads as a normal row.
        if (mode != 0 && type == ZE_ROW_INSERTED)
            node->attrs.AddStr(Ze_WString(u"type"), Ze_WString(u"insert"), ZE_NAMEDSTR_KEEP);
        if (mode != 0 && type == ZE_ROW_UPDATED)
            node->attrs.AddStr(Ze_WString(u"type"), Ze_WString(u"update"), ZE_NAMEDSTR_KEEP);
        if (!AddCells(*node, record, m_columns, false))
            return -1;
        // An updated row's orgIdx must be a valid index into m_orgBuffer, where its earlier values
        // are kept.
        if (mode != 0 && type == ZE_ROW_UPDATED) {
            Ze_DOMElement* original = AddChild(*node, ZE_DOM_ELEMENT, Ze_WString(u"org_record"));
            if (original == nullptr || !AddCells(*original, m_orgBuffer[record.orgIdx], m_columns, true))
                return -1;
        }
        ++written;
    }
    return written;
}

int Ze_Dataset::SaveXmlDeleteData(Ze_DOMElement& datasetElement) const {
    int written = 0;
    for (int k = 0; k < m_orgBuffer.Count(); ++k) {
        const Ze_Record& entry = m_orgBuffer[k];
        // m_orgBuffer holds the originals of updated rows as well as deleted rows. The former are
        // already written inside their records by SaveXmlData, so only entries typed as deleted
        // are taken here.
        if (entry.GetType() != ZE_ROW_DELETED)
            continue;
        Ze_DOMElement* node = AddChild(datasetElement, ZE_DOM_ELEMENT, Ze_WString(u"record"));
        if (node == nullptr)
            return -1;
        node->attrs.AddStr(Ze_WString(u"type"), Ze_WString(u"delete"), ZE_NAMEDSTR_KEEP);
        if (!AddCells(*node, entry, m_columns, true))
            return -1;
        ++written;
    }
    return written;
}

namespace {

// The two steps arrive as member pointers named inside SaveDataXml, so this free function works
// whatever access those members have.
int BuildTree(const Ze_Dataset& ds, Ze_DOMElement& parent, int position, int mode,
              int (Ze_Dataset::*data)(Ze_DOMElement&, int) const, int (Ze_Dataset::*deleted)(Ze_DOMElement&) const) {
    // Passes on a failure of SaveXmlHead, so callers need not check the position themselves.
    if (position < 0)
        return -1;
    Ze_DOMElement* dataset = parent.children.GetSafeItem(position);
    if (dataset == nullptr || (ds.*data)(*dataset, mode) < 0)
        return -1;
    // Deleted rows follow all the current ones, and only in the modes 1 and 2; mode 0 drops them.
    if ((mode == 1 || mode == 2) && (ds.*deleted)(*dataset) < 0)
        return -1;
    return 0;
}

}  // namespace

int Ze_Dataset::SaveDataXml(Ze_DOMElement& parent, int withDeclaration, int mode) const {
    const int position = SaveXmlHead(parent, withDeclaration, ZeGetLocaleCP());
    if (BuildTree(*this, parent, position, mode, &Ze_Dataset::SaveXmlData, &Ze_Dataset::SaveXmlDeleteData) < 0)
        return -1;
    // The result adds up buffer sizes rather than record elements: 5 rows of which 2 are updated,
    // plus 1 deleted row, give 5 + 3 = 8 in mode 1.
    return m_records.Count() + (mode == 1 || mode == 2 ? m_orgBuffer.Count() : 0);
}

int Ze_Dataset::SaveDataXml(Ze_Buffer& out, int pretty, int withDeclaration, int mode, unsigned codePage) const {
    const unsigned used = codePage != 0 ? codePage : ZeGetLocaleCP();
    // The scratch element is only a holder: its children are saved, not the element itself. As the
    // tree is complete before anything is written, a failure while building it leaves out
    // untouched.
    Ze_DOMElement scratch(used);
    // The declaration names the code page the text is written in.
    const int position = SaveXmlHead(scratch, withDeclaration, used);
    if (BuildTree(*this, scratch, position, mode, &Ze_Dataset::SaveXmlData, &Ze_Dataset::SaveXmlDeleteData) < 0)
        return -1;
    const long before = out.GetLength();
    scratch.children.Save(out, ZE_XML_ENCODE, pretty, 0);
    // Success is judged by growth, but the result is the whole length of out: 100 bytes already
    // there and 250 new ones return 350.
    return out.GetLength() > before ? static_cast<int>(out.GetLength()) : -1;
}
