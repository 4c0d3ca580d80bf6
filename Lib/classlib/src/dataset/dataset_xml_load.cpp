// Reading the dataset XML form back into constants, columns and rows with
// their states.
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

Ze_Variant ConstantValue(const Ze_WString& typeName, const Ze_WString& text) {
    Ze_Variant value;
    switch (Ze_Variant::_ZeNullVariant.GetTypeNo(typeName)) {
    case ZE_VT_INTEGER: value = text.ToInteger(); break;
    case ZE_VT_DECIMAL: value = text.ToDouble(); break;
    case ZE_VT_CURRENCY: value.SetCurrency(static_cast<const char16_t*>(text)); break;
    default: value = text; break;
    }
    return value;
}

Ze_Variant CellValue(short columnType, const Ze_WString& text) {
    Ze_Variant value;
    if (text.IsEmpty())
        return value;
    switch (columnType) {
    case ZE_COL_INT: value = text.ToInteger(); break;
    case ZE_COL_DECIMAL: value = text.ToDouble(); break;
    case ZE_COL_CURRENCY: value.SetCurrency(static_cast<const char16_t*>(text)); break;
    case ZE_COL_BLOB: {
        const Ze_AString base64(static_cast<const char16_t*>(text), text.GetLength(), 0);
        Ze_Buffer bytes;
        bytes.DecodeBase64(base64, base64.GetLength());
        value.SetBinary(bytes);
        break;
    }
    default: value = text; break;
    }
    return value;
}

short SummaryKind(const Ze_WString& summ) {
    const struct {
        const char16_t* keyword;
        short kind;
    } kinds[] = {{u"count", ZE_SUMM_COUNT},
                 {u"sum", ZE_SUMM_SUM},
                 {u"max", ZE_SUMM_MAX},
                 {u"min", ZE_SUMM_MIN},
                 {u"avg", ZE_SUMM_AVG}};
    for (const auto& k : kinds)
        if (ze_stricmpW(summ, k.keyword) == 0)
            return k.kind;
    return ze_strnicmpW(summ, u"text", 4) == 0 ? ZE_SUMM_TEXT : ZE_SUMM_NONE;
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
        const Ze_Variant value = CellValue(columns[col].type, ContentText(child));
        record.SetColumn(col, &value);
    }
}

}  // namespace

int Ze_Dataset::LoadDataXml(const Ze_DOMElement& element, int clear) {
    if (clear)
        ClearAll();
    if (ze_stricmpW(element.tag, u"dataset") == 0 && !element.attrs.Str(u"id").IsEmpty())
        m_id = element.attrs.Str(u"id");
    for (int i = 0; i < element.children.Count(); ++i) {
        const Ze_DOMElement& child = element.children[i];
        if (IsTag(child, u"column")) {
            AddConstColumn(child.attrs.Str(u"id"), ConstantValue(child.attrs.Str(u"type"), ContentText(child)));
        } else if (IsTag(child, u"colinfo")) {
            const Ze_WString& summ = child.attrs.Str(u"summ");
            const short kind = SummaryKind(summ);
            const int col =
                AddColumn(child.attrs.Str(u"id"), static_cast<short>(Ze_ColList::GetTypeNo(child.attrs.Str(u"type"))),
                          static_cast<short>(child.attrs.Str(u"size").ToInteger()), kind);
            if (col >= 0 && kind == ZE_SUMM_TEXT && summ.GetLength() > 5)
                GetSafeColInfo(col)->text = summ.Mid(5);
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

namespace {

// The first "dataset" element of a list.
const Ze_DOMElement* FindDataset(const Ze_DOMElemList& list) {
    for (int i = 0; i < list.Count(); ++i)
        if (IsTag(list[i], u"dataset"))
            return list.GetItem(i);
    return nullptr;
}

}  // namespace

int Ze_Dataset::LoadDataXml(const char16_t* text, int len, int clear) {
    if (clear)
        ClearAll();
    Ze_XmlDOM document(1, 1, 0);
    if (text == nullptr || !document.Load(text, len))
        return -1;
    const Ze_DOMElement* root = nullptr;
    for (int i = 0; i < document.Count() && root == nullptr; ++i)
        if (IsTag(document[i], u"root"))
            root = document.GetItem(i);
    const Ze_DOMElement* dataset = FindDataset(root != nullptr ? root->children : document);
    return dataset == nullptr ? -1 : LoadDataXml(*dataset, ZE_DS_LOAD_CLEAR);
}

int Ze_Dataset::LoadDataXml(const Ze_Buffer& in, int clear) {
    if (clear)
        ClearAll();
    Ze_XmlDOM document(1, 1, 0);
    // A declared encoding wins; text without one is in the process code page.
    if (in.GetLength() == 0 || !document.Load(static_cast<const char*>(in), static_cast<int>(in.GetLength()), 0))
        return -1;
    const Ze_DOMElement* dataset = FindDataset(document);
    return dataset == nullptr ? -1 : LoadDataXml(*dataset, ZE_DS_LOAD_CLEAR);
}
