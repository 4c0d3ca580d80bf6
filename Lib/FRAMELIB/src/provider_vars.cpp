// The provider's own variables; reads fall back along the chain.
#include <algorithm>

#include "variable_setters.h"
#include "ze_codepage.h"
#include "ze_provider.h"

// Holds the provider's own variables; GetVar falls back to the parent, while writes stay local.
// This helper also serves the dataset saves: it copies a finished block into the buffer at offset,
// sets length to the block's size and returns the offset just past it, so that saves can follow
// one another. With offset 10 and 5 bytes, length becomes 5 and the result 15. A negative offset
// gives length 0 and the result -1.
long Ze_Provider::PlaceAt(Ze_Buffer& buffer, const Ze_Buffer& bytes, long& length, long offset) {
    length = bytes.GetLength();
    if (offset < 0) {
        length = 0;
        return -1;
    }
    if (length > 0) {
        unsigned char* data = buffer.GetSafeBuffer(offset + length);
        if (data != nullptr)
            std::copy_n(static_cast<const unsigned char*>(bytes), length, data + offset);
    }
    return offset + length;
}

long Ze_Provider::LoadVarList(const Ze_Buffer& buffer, long offset) {
    // Uses the code page of the current locale, as SaveVarList does, so both sides need the same
    // one for the text to come back unchanged.
    return m_vars.Load(buffer, static_cast<int>(offset), ZeGetLocaleCP());
}

long Ze_Provider::SaveVarList(Ze_Buffer& buffer, long& length, long offset) {
    Ze_Buffer bytes;
    m_vars.Save(bytes, ZeGetLocaleCP());
    return PlaceAt(buffer, bytes, length, offset);
}

const Ze_VariableList* Ze_Provider::GetVarList() const {
    return &m_vars;
}
Ze_VariableList* Ze_Provider::GetSafeVarList() {
    return &m_vars;
}

const Ze_Variant* Ze_Provider::GetVar(const char16_t* name) const {
    if (const Ze_Variable* own = m_vars.GetItem(name))
        return &own->Var();
    // A name found nowhere in the chain gives null, not the shared null variant that an
    // environment lookup returns.
    return m_parent != nullptr ? m_parent->GetVar(name) : nullptr;
}

Ze_Variant* Ze_Provider::GetSafeVar(const char16_t* name) {
    Ze_Variable* own = m_vars.GetSafeItem(name);
    // A variable that only a parent holds gives null here, so it cannot be changed through this
    // provider.
    return own == nullptr ? nullptr : &own->Var();
}

long Ze_Provider::StoreVar(const char16_t* name, const Ze_Variant* value) {
    return ze_frame::SetVariable(m_vars, name, value);
}
long Ze_Provider::StoreVarText(const char16_t* name, const char16_t* text) {
    return ze_frame::SetVariableStr(m_vars, name, text);
}
