// Ze_ExprContext: construction, the chain and the row state.
#include "ze_exprcontext.h"

// Source of serials for all contexts; fetch_add hands out the old value, so the first is 0 and two
// threads cannot draw the same one.
std::atomic<int> Ze_ExprContext::s_serialCounter{0};

Ze_ExprContext::Ze_ExprContext(Ze_ExprContext* parent, Ze_Script* script, Ze_Dataset* dataset,
                               Ze_VariableList* variables, Ze_DatasetList* datasets)
    : m_parent(parent),
      m_script(script),
      m_datasets(datasets),
      m_variables(variables),
      m_defaultDataset(dataset, this),
      m_serial(s_serialCounter.fetch_add(1)) {
    // Run for the two members derived from the script, m_scriptContext and m_scriptSerial.
    SetScript(script);
}

// The copy keeps the serial of its source instead of drawing one, so equal serials do not mean the
// same object. RenewSerial gives a context a number of its own.
Ze_ExprContext::Ze_ExprContext(const Ze_ExprContext& other)
    : Ze_VarObjectCtx(other),
      m_parent(other.m_parent),
      m_script(other.m_script),
      m_datasets(other.m_datasets),
      m_variables(other.m_variables),
      m_originalRow(other.m_originalRow),
      m_curRow(other.m_curRow),
      m_rowIdx(other.m_rowIdx),
      m_registered(other.m_registered),
      m_defaultDataset(other.m_defaultDataset),
      m_wrappers(other.m_wrappers),
      m_serial(other.m_serial),
      m_scriptContext(other.m_scriptContext),
      m_scriptSerial(other.m_scriptSerial) {}

Ze_ExprContext& Ze_ExprContext::operator=(const Ze_ExprContext& other) {
    if (this != &other) {
        m_parent = other.m_parent;
        m_script = other.m_script;
        m_datasets = other.m_datasets;
        m_variables = other.m_variables;
        m_originalRow = other.m_originalRow;
        m_curRow = other.m_curRow;
        m_rowIdx = other.m_rowIdx;
        m_registered = other.m_registered;
        m_defaultDataset = other.m_defaultDataset;
        m_wrappers = other.m_wrappers;
        m_serial = other.m_serial;
        m_scriptContext = other.m_scriptContext;
        m_scriptSerial = other.m_scriptSerial;
    }
    return *this;
}

Ze_ExprContext::~Ze_ExprContext() = default;

int Ze_ExprContext::IsValidComponent(Ze_VarObjectBase* /*component*/) const {
    return 1;
}

Ze_VarObjectBase* Ze_ExprContext::GetSelfComponent() {
    return nullptr;
}

// The search starts with this context, so the nearest registered one wins; null when the chain has
// none.
Ze_VarObjectCtx* Ze_ExprContext::GetRegisterdContext() const {
    for (const Ze_ExprContext* c = this; c != nullptr; c = c->m_parent) {
        if (c->m_registered)
            return const_cast<Ze_ExprContext*>(c);
    }
    return nullptr;
}

// Out-of-range rows become -1, and a negative curRow or rowIdx means "take the value before it".
// With 5 rows, row 2, curRow -1 and rowIdx -1 all end as 2; curRow 9 instead makes both m_curRow
// and m_rowIdx -1. The order of the steps matters, as each fallback uses the value just settled.
void Ze_ExprContext::SetRowPosition(int row, int curRow, int /*ignored*/, int rowIdx) {
    if (!HasDefaultDataset())
        return;
    const int n = m_defaultDataset.GetRowCount();
    if (row < 0 || row >= n)
        row = -1;
    m_defaultDataset.SetRowPosition(row);
    m_curRow = curRow < 0 ? row : (curRow >= n ? -1 : curRow);
    m_rowIdx = rowIdx < 0 ? m_curRow : (rowIdx >= n ? -1 : rowIdx);
}

// A negative row returns to the dataset's position and drops the original-row state, but leaves
// m_rowIdx alone.
void Ze_ExprContext::SetCurRow(int row, int isOriginal) {
    if (row < 0) {
        m_originalRow = 0;
        m_curRow = m_defaultDataset.GetRowPosition();
        return;
    }
    m_originalRow = isOriginal;
    m_curRow = row;
    // Only an index still negative is filled in; one set earlier stays.
    if (m_rowIdx < 0)
        m_rowIdx = m_originalRow ? m_defaultDataset.GetRowPosition() : row;
}

void Ze_ExprContext::SetRowIdx(int index) {
    if (index >= 0)
        m_rowIdx = index;
    else
        m_rowIdx = m_originalRow ? m_defaultDataset.GetRowPosition() : m_curRow;
}

void Ze_ExprContext::RenewSerial() noexcept {
    m_serial = s_serialCounter.fetch_add(1);
}

void Ze_ExprContext::SetScript(Ze_Script* script) noexcept {
    m_script = script;
    const Ze_ExprContext* context = ZeScriptContext(script);
    // A script whose context is this one is stored as null, so the context does not follow its own
    // serial. Test the pointer, not m_scriptSerial, to know whether there is one: 0 is also a real
    // serial.
    m_scriptContext = context != this ? context : nullptr;
    m_scriptSerial = m_scriptContext != nullptr ? m_scriptContext->m_serial : 0;
}

// Requires a non-null m_scriptContext. Takes over its present serial and draws a new one for this
// context, so whoever compares serials sees that this context changed too.
void Ze_ExprContext::FollowScriptSerial() const noexcept {
    m_scriptSerial = m_scriptContext->m_serial;
    m_serial = s_serialCounter.fetch_add(1);
}
