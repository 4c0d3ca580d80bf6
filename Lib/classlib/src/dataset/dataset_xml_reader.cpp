// The streaming reader of the dataset XML form. Each open element gets a
// frame saying what it is to the dataset; nodes count as the document
// builder with the flags (1, 1, 0) would make them (white space and comments
// make none), so that "the first child" and "a child element" mean the same
// here as in the element reader.
#include "dataset/dataset_xml_reader.h"

#include <algorithm>

#include "dataset/dataset_xml_values.h"
#include "xml/xml_attributes.h"
#include "ze_text.h"

namespace {

// The len characters at name equal word, ignoring case as ze_stricmpW does.
bool IsName(const char16_t* name, int len, const char16_t* word) {
    return ze_strnicmpW(name, word, len) == 0 && word[len] == 0;
}

// A column id equals the len characters at name, ignoring case.
bool IsColumnId(const Ze_WString& id, const char16_t* name, int len) {
    const char16_t* p = id;
    return p != nullptr && id.GetLength() == len && ze_strnicmpW(p, name, len) == 0;
}

Ze_NamedStrList AttributesOf(const char16_t* attrs, int attrsLen) {
    Ze_NamedStrList list;
    if (attrsLen > 0)
        ze_xml::ParseAttributes(attrs, attrsLen, list);
    return list;
}

}  // namespace

Ze_DatasetXmlReader::Ze_DatasetXmlReader(Ze_Dataset& loaded, Place place)
    : m_ds(loaded), m_startId(loaded.m_id), m_place(place) {}

// ---- reports

int Ze_DatasetXmlReader::OnProcessingInstruction(const char16_t* name, int nameLen, const char16_t*, int) {
    Node(nullptr, 0, false);
    // A node named org_record is what the element reader takes for the
    // row's originals, even when it is not an element: then it has none.
    if (!m_open.empty() && m_open.back().role == Role::Record && !m_originalSeen &&
        IsName(name, nameLen, u"org_record")) {
        m_originalSeen = true;
        m_original.Clear();
        m_original.SetType(m_row.GetType());
    }
    return 1;
}

int Ze_DatasetXmlReader::OnDocType(const char16_t*, int, const char16_t*, int bodyLen) {
    if (bodyLen >= 1)
        Node(nullptr, 0, false);
    return 1;
}

int Ze_DatasetXmlReader::OnEmptyElement(const char16_t* name, int nameLen, const char16_t* attrs, int attrsLen) {
    Node(nullptr, 0, false);
    Closed(Opened(true, name, nameLen, attrs, attrsLen));
    return 1;
}

int Ze_DatasetXmlReader::OnStartElement(const char16_t* name, int nameLen, const char16_t* attrs, int attrsLen) {
    Node(nullptr, 0, false);
    // A start tag named exactly xml makes a declaration node, not an element.
    const bool element = !(nameLen == 3 && name[0] == u'x' && name[1] == u'm' && name[2] == u'l');
    m_open.push_back(Opened(element, name, nameLen, attrs, attrsLen));
    return 1;
}

int Ze_DatasetXmlReader::OnEndElement(const char16_t*, int) {
    if (m_open.empty())
        return 0;
    const Frame frame = m_open.back();
    m_open.pop_back();
    Closed(frame);
    return 1;
}

int Ze_DatasetXmlReader::OnText(const char16_t* text, int len) {
    if (len >= 1)
        Node(text, len, true);
    return 1;
}

int Ze_DatasetXmlReader::OnCData(const char16_t* text, int len) {
    if (len >= 1)
        Node(text, len, false);
    return 1;
}

// ---- structure

Ze_DatasetXmlReader::Frame Ze_DatasetXmlReader::Opened(bool element, const char16_t* name, int nameLen,
                                                       const char16_t* attrs, int attrsLen) {
    Frame frame;
    if (!element)
        return frame;
    if (m_open.empty()) {
        if (m_place == Place::InsideRoot && !m_rootSeen && IsName(name, nameLen, u"root")) {
            // The root's dataset counts, not one read before it.
            m_rootSeen = true;
            m_found = false;
            m_ds.ClearAll();
            m_ds.m_id = m_startId;
            frame.role = Role::Root;
        } else if (!m_found && !m_rootSeen && IsName(name, nameLen, u"dataset")) {
            BeginDataset(attrs, attrsLen);
            frame.role = Role::Dataset;
        }
        return frame;
    }
    const Frame& parent = m_open.back();
    switch (parent.role) {
    case Role::Root:
        if (!m_found && IsName(name, nameLen, u"dataset")) {
            BeginDataset(attrs, attrsLen);
            frame.role = Role::Dataset;
        }
        break;
    case Role::Dataset:
        if (IsName(name, nameLen, u"column")) {
            m_constantAttrs = AttributesOf(attrs, attrsLen);
            m_constantText.Empty();
            frame.role = Role::Constant;
        } else if (IsName(name, nameLen, u"colinfo")) {
            ze_dataset_xml::AddColumn(m_ds, AttributesOf(attrs, attrsLen));
        } else if (IsName(name, nameLen, u"record")) {
            BeginRecord(attrs, attrsLen);
            frame.role = Role::Record;
        }
        break;
    case Role::Record: {
        m_rowHasElement = true;
        const int col = CellColumn(name, nameLen, m_rowGuess);
        if (col >= 0) {
            frame.role = Role::Cell;
            frame.column = col;
        }
        if (!m_originalSeen && IsName(name, nameLen, u"org_record")) {
            m_originalSeen = true;
            m_readingOriginal = true;
            m_original.Clear();
            m_original.SetType(m_row.GetType());
            frame.originals = true;
        }
        break;
    }
    default: break;
    }
    // The original cells: child elements of the org_record element up to the
    // first one that names no column.
    if (parent.originals && m_readingOriginal) {
        const int col = CellColumn(name, nameLen, m_originalGuess);
        if (col < 0) {
            m_readingOriginal = false;
        } else {
            frame.role = Role::Cell;
            frame.column = col;
            frame.ofOriginal = true;
        }
    }
    return frame;
}

void Ze_DatasetXmlReader::Closed(const Frame& frame) {
    switch (frame.role) {
    case Role::Dataset: m_found = true; break;
    case Role::Constant: ze_dataset_xml::AddConstant(m_ds, m_constantAttrs, m_constantText); break;
    case Role::Record: EndRecord(); break;
    case Role::Cell:
        if (!frame.valueSet)
            SetCell(frame, Ze_WString());
        break;
    default: break;
    }
    if (frame.originals)
        m_readingOriginal = false;
}

void Ze_DatasetXmlReader::Node(const char16_t* text, int len, bool decode) {
    if (m_open.empty())
        return;
    Frame& parent = m_open.back();
    const bool first = !parent.seen;
    parent.seen = true;
    if (!first || text == nullptr || (parent.role != Role::Cell && parent.role != Role::Constant))
        return;
    Ze_WString& content = parent.role == Role::Constant ? m_constantText : m_text;
    // Most texts hold no reference: taken straight, as decoding would.
    if (decode && std::find(text, text + len, u'&') != text + len) {
        content.DecodeXml(text, len);
    } else {
        content.Set(text, len);
    }
    if (parent.role == Role::Cell) {
        SetCell(parent, content);
        parent.valueSet = true;
    }
}

// ---- dataset and rows

void Ze_DatasetXmlReader::BeginDataset(const char16_t* attrs, int attrsLen) {
    const Ze_NamedStrList list = AttributesOf(attrs, attrsLen);
    if (!list.Str(u"id").IsEmpty())
        m_ds.m_id = list.Str(u"id");
}

void Ze_DatasetXmlReader::BeginRecord(const char16_t* attrs, int attrsLen) {
    m_row.Clear();
    m_row.SetType(attrsLen > 0 ? Ze_Dataset::GetXmlTypeValue(AttributesOf(attrs, attrsLen)) : ZE_ROW_NORMAL);
    m_original.Clear();
    m_rowHasElement = false;
    m_originalSeen = false;
    m_readingOriginal = false;
    m_rowGuess = 0;
    m_originalGuess = 0;
}

void Ze_DatasetXmlReader::EndRecord() {
    if (!m_rowHasElement)
        return;  // a record without child elements adds no row
    if (m_ds.m_tracking)
        ++m_ds.m_insertCount;  // the row arrives as an appended row
    const int type = m_row.GetType();
    if (type == ZE_ROW_DELETED) {
        m_ds.m_orgBuffer.Add(&m_row);
        return;
    }
    if (type == ZE_ROW_UPDATED) {
        // Without an "org_record" the row's own values stand for its
        // originals, so that every updated row has one.
        if (!m_originalSeen)
            m_original = m_row;
        m_original.orgIdx = m_ds.m_records.Count();
        m_row.orgIdx = m_ds.m_orgBuffer.Add(&m_original);
    }
    m_ds.m_records.Add(&m_row);
}

int Ze_DatasetXmlReader::CellColumn(const char16_t* name, int nameLen, int& guess) const {
    const Ze_ColList& columns = m_ds.m_columns;
    // Cells mostly come in column order: try the next column first.
    int col = -1;
    if (guess < columns.Count() && IsColumnId(columns[guess].id, name, nameLen)) {
        col = guess;
    } else {
        col = columns.FindId(Ze_WString(name, nameLen));
    }
    if (col >= 0)
        guess = col + 1;
    return col;
}

void Ze_DatasetXmlReader::SetCell(const Frame& cell, const Ze_WString& text) {
    const Ze_Variant value = ze_dataset_xml::CellValue(m_ds.m_columns[cell.column].type, text);
    (cell.ofOriginal ? m_original : m_row).SetColumn(cell.column, &value);
}

void Ze_DatasetXmlReader::TakeInto(Ze_Dataset& target) {
    target.ClearAll();
    target.m_id = m_ds.m_id;
    target.m_constColumns = m_ds.m_constColumns;
    target.m_columns = m_ds.m_columns;
    target.m_records = m_ds.m_records;
    target.m_orgBuffer = m_ds.m_orgBuffer;
    target.m_insertCount = m_ds.m_insertCount;
    target.Regroup();
}
