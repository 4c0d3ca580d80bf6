// Reads the dataset XML form straight from the tokenizer's reports into a
// dataset: constants, columns and rows with their states arrive as the
// element reader would take them from a whole document, but no document is
// built, so memory grows only with the dataset itself.
#pragma once

#include <vector>

#include "ze_dataset.h"
#include "ze_namedstr.h"
#include "ze_xmldom.h"

class Ze_DatasetXmlReader final : public Ze_SAXCtxHandler {
public:
    // Where the dataset that counts is found: the first "dataset" element at
    // the top level or, with insideRoot, the first one inside the first
    // top-level "root" element when the text has one.
    enum class Place { TopLevel, InsideRoot };

    // Runs parse (a call of Ze_SAXIterator::Parse with this reader) and,
    // when it succeeds and the dataset was found, gives target what was read
    // in place of its constants, columns and rows. Otherwise target stays as
    // it is and the result is -1; else the visible row count.
    template <class Parse>
    static int Load(Ze_Dataset& target, Place place, Parse parse) {
        Ze_Dataset loaded(target);
        loaded.ClearAll();
        Ze_DatasetXmlReader reader(loaded, place);
        Ze_SAXIterator iterator(&reader);
        if (parse(iterator) != 1 || !reader.m_found)
            return -1;
        reader.TakeInto(target);
        return target.GetRowCount();
    }

    int OnCharSet(unsigned int) override { return 1; }
    int OnProcessingInstruction(const char16_t* name, int nameLen, const char16_t* attrs, int attrsLen) override;
    int OnDocType(const char16_t* name, int nameLen, const char16_t* body, int bodyLen) override;
    int OnEmptyElement(const char16_t* name, int nameLen, const char16_t* attrs, int attrsLen) override;
    int OnStartElement(const char16_t* name, int nameLen, const char16_t* attrs, int attrsLen) override;
    int OnEndElement(const char16_t* name, int nameLen) override;
    int OnWhiteSpace(const char16_t*, int) override { return 1; }
    int OnText(const char16_t* text, int len) override;
    int OnCData(const char16_t* text, int len) override;
    int OnComment(const char16_t*, int) override { return 1; }

private:
    Ze_DatasetXmlReader(Ze_Dataset& loaded, Place place);

    // What an open element is to the reader.
    enum class Role : unsigned char { Other, Root, Dataset, Constant, Record, Cell };
    struct Frame {
        Role role = Role::Other;
        bool originals = false;   // the row's "org_record": its elements are original cells
        bool seen = false;        // a child node was met; the first one gives the content
        bool valueSet = false;    // a Cell took its value from its content
        bool ofOriginal = false;  // a Cell of the original copy rather than the row
        int column = -1;          // a Cell's column
    };

    // A tag opens: the frame it gets under the innermost open element.
    Frame Opened(bool element, const char16_t* name, int nameLen, const char16_t* attrs, int attrsLen);
    // An element ends (an empty element ends as it opens).
    void Closed(const Frame& frame);
    // Any node under the innermost open element; text (null for another
    // kind of node) is its content when it comes first.
    void Node(const char16_t* text, int len, bool decode);

    void BeginDataset(const char16_t* attrs, int attrsLen);
    void BeginRecord(const char16_t* attrs, int attrsLen);
    void EndRecord();
    // The column a cell element names, trying the one after the last first.
    int CellColumn(const char16_t* name, int nameLen, int& guess) const;
    void SetCell(const Frame& cell, const Ze_WString& text);
    void TakeInto(Ze_Dataset& target);

    Ze_Dataset& m_ds;
    const Ze_WString m_startId;  // the id before reading: a discarded dataset gives it back
    const Place m_place;
    bool m_rootSeen = false;
    bool m_found = false;
    std::vector<Frame> m_open;

    // The "column" element being read.
    Ze_NamedStrList m_constantAttrs;
    Ze_WString m_constantText;

    // The "record" element being read.
    Ze_Record m_row;
    Ze_Record m_original;
    bool m_rowHasElement = false;
    bool m_originalSeen = false;     // the first node named org_record was met
    bool m_readingOriginal = false;  // its cells are still being read
    int m_rowGuess = 0;
    int m_originalGuess = 0;
    Ze_WString m_text;  // scratch for decoded texts
};
