// One statement of a database adaptor: its name, the text the engine runs,
// the names of its parameters and of its into variables. Each adaptor
// derives its own cursor that adds the engine's statement handle.
#pragma once

#include "ze_paramsource.h"
#include "ze_result.h"
#include "ze_string.h"
#include "ze_strlist.h"

class Ze_AdapterDBCursor {
public:
    Ze_AdapterDBCursor() = default;
    Ze_AdapterDBCursor(const Ze_AdapterDBCursor&) = delete;
    Ze_AdapterDBCursor& operator=(const Ze_AdapterDBCursor&) = delete;
    virtual ~Ze_AdapterDBCursor() = default;

    // Scans text once; a parsed cursor keeps its first text and answers the
    // number of its parameters. An empty text leaves the cursor unparsed.
    virtual Ze_Result ParseStatement(const Ze_WString& text, int bindMethod, int strip);
    // Forgets the parsed text, the names and the flags.
    virtual void ResetStatement();

    void SetCursorName(const Ze_WString& name) { m_name = name; }
    const Ze_WString& GetCursorName() const noexcept { return m_name; }
    // The text given to the first ParseStatement.
    const Ze_WString& GetSourceText() const noexcept { return m_sourceText; }
    const Ze_WString& GetParsedText() const noexcept { return m_parsedText; }
    const Ze_WString& GetSubstitutedText() const noexcept { return m_substitutedText; }
    int GetParamCount() const { return m_paramNames.Count(); }
    int GetIntoCount() const { return m_intoNames.Count(); }
    // The shared empty text for a bad index.
    const Ze_WString& GetParamName(int i) const { return m_paramNames.GetItemNN(i); }
    const Ze_WString& GetIntoName(int i) const { return m_intoNames.GetItemNN(i); }

    int IsParsed() const noexcept { return m_parsed; }
    int IsExecuted() const noexcept { return m_executed; }
    void SetExecuted(int on) noexcept { m_executed = on; }
    int ReturnsRows() const noexcept { return m_returnsRows; }
    void SetReturnsRows(int on) noexcept { m_returnsRows = on; }
    int GetColumnCount() const noexcept { return m_columnCount; }
    void SetColumnCount(int count) noexcept { m_columnCount = count; }
    // Marks a cursor whose statement the engine made itself (a catalog call).
    void SetParsed(int on) noexcept { m_parsed = on; }

    // Drops repeated names (letter case ignored), keeping the first
    // spelling; answers the count left.
    int RemoveDuplicateParams();
    // The parsed text with each "?name?" marker (letter case ignored)
    // replaced by the value as an SQL literal: the worker's variables
    // first, then the chain, then the dataset's physical row. -1 when not
    // parsed; 0x81a50115 or 0x81a50139 with the name on failure.
    Ze_Result SubstituteParameters(const Ze_Provider* provider, const Ze_VariableListChain* chain,
                                   const Ze_Dataset* input, int row, int useOriginal);

protected:
    Ze_WString m_name;
    Ze_WStrList m_paramNames{ZE_LIST_UNSORTED};
    Ze_WStrList m_intoNames{ZE_LIST_UNSORTED};
    Ze_WString m_sourceText;
    Ze_WString m_parsedText;
    Ze_WString m_substitutedText;
    int m_parsed = 0;
    int m_executed = 0;
    int m_returnsRows = 0;
    int m_columnCount = 0;
};

// The SQL literal of a value: NULL, a number, or text in single quotes with
// each quote doubled. false for a value that has no literal form.
bool ZeSqlLiteral(const Ze_Variant& value, Ze_WString& out);

// wanted, or when the dataset holds that name already, wanted with "_1",
// "_2"... appended: a repeated result name must not shift later columns.
Ze_WString ZeUniqueColumnName(const Ze_Dataset& dataset, const Ze_WString& wanted);
