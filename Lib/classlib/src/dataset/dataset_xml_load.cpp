// Reading the dataset XML form back into constants, columns and rows with
// their states: from an element of a document already built, or from text
// and bytes straight through the tokenizer (dataset_xml_reader.cpp), which
// gives the same dataset without building the document.
#include "dataset/dataset_xml_reader.h"
#include "dataset/dataset_xml_values.h"
#include "ze_dataset.h"
#include "ze_namedstr.h"
#include "ze_text.h"
#include "ze_xmldom.h"

namespace {

bool IsTag(const Ze_DOMElement& node, const char16_t* tag) {
    return (node.type == ZE_DOM_ELEMENT || node.type == ZE_DOM_EMPTY_ELEMENT) && ze_stricmpW(node.tag, tag) == 0;
}

bool IsElement(const Ze_DOMElement& node) {
    return node.type == ZE_DOM_ELEMENT || node.type == ZE_DOM_EMPTY_ELEMENT;
}

// The first child's text when it is a text or CDATA node.
Ze_WString ContentText(const Ze_DOMElement& node) {
    const Ze_DOMElement* first = node.children.GetItem(0);
    if (first != nullptr && (first->type == ZE_DOM_TEXT || first->type == ZE_DOM_CDATA))
        return first->text;
    return Ze_WString();
}

bool HasChildElement(const Ze_DOMElement& node) {
    for (int i = 0; i < node.children.Count(); ++i)
        if (IsElement(node.children[i]))
            return true;
    return false;
}

}  // namespace

int Ze_Dataset::GetXmlTypeValue(const Ze_NamedStrList& attributes) {
    switch (attributes.Str(u"type").GetAt(0)) {
    case u'i':
    case u'I': return ZE_ROW_INSERTED;
    case u'u':
    case u'U': return ZE_ROW_UPDATED;
    case u'd':
    case u'D': return ZE_ROW_DELETED;
    default: return ZE_ROW_NORMAL;
    }
}

namespace {

// Reads the cells of the children of node into record; stopAtUnknown ends
// the reading at the first child that names no column, else such children
// are skipped.
void ReadCells(const Ze_DOMElement& node, const Ze_ColList& columns, Ze_Record& record, bool stopAtUnknown) {
    int guess = 0;
    for (int i = 0; i < node.children.Count(); ++i) {
        const Ze_DOMElement& child = node.children[i];
        if (!IsElement(child))
            continue;
        // Cells mostly come in column order: try the next column first.
        int col = guess < columns.Count() && ze_stricmpW(columns[guess].id, child.tag) == 0 ? guess
                                                                                            : columns.FindId(child.tag);
        if (col < 0) {
            if (stopAtUnknown)
                return;
            continue;
        }
        guess = col + 1;
        const Ze_Variant value = ze_dataset_xml::CellValue(columns[col].type, ContentText(child));
        record.SetColumn(col, &value);
    }
}

}  // namespace

int Ze_Dataset::LoadDataXml(const Ze_DOMElement& element, int clear) {
    const RowsChange change(*this);
    if (clear)
        ClearAll();
    if (ze_stricmpW(element.tag, u"dataset") == 0 && !element.attrs.Str(u"id").IsEmpty())
        m_id = element.attrs.Str(u"id");
    for (int i = 0; i < element.children.Count(); ++i) {
        const Ze_DOMElement& child = element.children[i];
        if (IsTag(child, u"column")) {
            ze_dataset_xml::AddConstant(*this, child.attrs, ContentText(child));
        } else if (IsTag(child, u"colinfo")) {
            ze_dataset_xml::AddColumn(*this, child.attrs);
        } else if (IsTag(child, u"record") && HasChildElement(child)) {
            if (m_tracking)
                ++m_insertCount;  // the row arrives as an appended row
            Ze_Record record;
            const int type = GetXmlTypeValue(child.attrs);
            record.SetType(type);
            ReadCells(child, m_columns, record, false);
            if (type == ZE_ROW_DELETED) {
                m_orgBuffer.Add(&record);
                continue;
            }
            if (type == ZE_ROW_UPDATED) {
                // Without an "org_record" the row's own values stand for its
                // originals, so that every updated row has one.
                Ze_Record original(record);
                const int at = child.children.FindTag(u"org_record", 0);
                if (at >= 0) {
                    original.Clear();
                    original.SetType(type);
                    ReadCells(child.children[at], m_columns, original, true);
                }
                original.orgIdx = m_records.Count();
                record.orgIdx = m_orgBuffer.Add(&original);
            }
            const int p = m_records.Add(&record);
            if (p >= 0 && m_filterState != 0)
                m_index.Add(p);
        }
    }
    Regroup();
    return GetRowCount();
}

int Ze_Dataset::LoadDataXml(const char16_t* text, int len, int clear) {
    const RowsChange change(*this);
    if (clear)
        ClearAll();
    if (text == nullptr)
        return -1;
    return Ze_DatasetXmlReader::Load(*this, Ze_DatasetXmlReader::Place::InsideRoot,
                                     [&](Ze_SAXIterator& parser) { return parser.Parse(text, len); });
}

int Ze_Dataset::LoadDataXml(const Ze_Buffer& in, int clear) {
    const RowsChange change(*this);
    if (clear)
        ClearAll();
    const char* data = static_cast<const char*>(in);
    const int len = static_cast<int>(in.GetLength());
    if (data == nullptr || len <= 0)
        return -1;
    // A declared encoding wins; text without one is in the process code page.
    return Ze_DatasetXmlReader::Load(*this, Ze_DatasetXmlReader::Place::TopLevel,
                                     [&](Ze_SAXIterator& parser) { return parser.ParseInPieces(data, len, 0); });
}
