// The binary form of a variable list: magic 0xFF10, version 2000, a 16-bit
// count, then per entry a 16-bit id length, the id bytes and the value.
// Every integer is big-endian.
#include "ze_variable.h"

namespace {

constexpr unsigned kMagic = 0xFF10;
constexpr unsigned kVersion = 2000;
constexpr long kMaxIdBytes = 0xFFFF;

void PutU16(Ze_Buffer& out, unsigned value) {
    const unsigned char bytes[2] = {static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    out.Append(bytes, 2);
}

// Reads a 16-bit word at pos; false when it does not lie inside the buffer.
bool GetU16(const Ze_Buffer& in, long pos, unsigned& value) {
    if (pos < 0 || pos + 2 > in.GetLength())
        return false;
    value = (static_cast<unsigned>(in.GetAt(pos)) << 8) | in.GetAt(pos + 1);
    return true;
}

}  // namespace

int Ze_VariableList::Save(Ze_Buffer& out, unsigned int codePage) const {
    // Counts that do not fit their 16-bit fields are refused rather than
    // written as a stream that reads back as something else.
    if (Count() > kMaxBinaryEntries)
        return -1;
    Ze_Buffer form;
    PutU16(form, kMagic);
    PutU16(form, kVersion);
    PutU16(form, static_cast<unsigned>(Count()));
    for (int i = 0; i < Count(); ++i) {
        const Ze_Variable* variable = GetItem(i);
        if (variable == nullptr) {
            PutU16(form, 0);
            PutU16(form, ZE_VT_EMPTY);
            continue;
        }
        const Ze_AString id(static_cast<const char16_t*>(variable->Id()), -1, codePage);
        if (id.GetLength() > kMaxIdBytes)
            return -1;
        PutU16(form, static_cast<unsigned>(id.GetLength()));
        if (id.GetLength() > 0)
            form.Append(reinterpret_cast<const unsigned char*>(static_cast<const char*>(id)), id.GetLength());
        if (variable->Var().Save(form, codePage) < 0)
            return -1;
    }
    out.Append(form.GetPtr(0), form.GetLength());
    return static_cast<int>(out.GetLength());
}

int Ze_VariableList::Load(const Ze_Buffer& in, int pos, unsigned int codePage) {
    Clear();
    if (in.GetLength() == 0)
        return 0;
    unsigned magic = 0;
    unsigned version = 0;
    unsigned count = 0;
    if (!GetU16(in, pos, magic) || magic != kMagic)
        return -1;
    if (!GetU16(in, pos + 2L, version) || !GetU16(in, pos + 4L, count))
        return -1;
    long at = pos + 6L;
    Ze_VariableList read(*this);  // same mode; becomes this list only when whole
    for (unsigned i = 0; i < count; ++i) {
        unsigned idBytes = 0;
        if (!GetU16(in, at, idBytes) || at + 2 + static_cast<long>(idBytes) > in.GetLength())
            return -1;
        const Ze_WString id(reinterpret_cast<const char*>(in.GetPtr(at + 2)), static_cast<int>(idBytes), codePage);
        at += 2 + static_cast<long>(idBytes);
        Ze_Variable variable;
        variable.SetId(id);
        const int next = variable.Var().Load(in, static_cast<int>(at), codePage);
        if (next < 0)
            return next;
        at = next;
        // An entry without id stands for an empty slot: nothing to add.
        if (idBytes > 0)
            read.Add(variable);
    }
    Assign(&read);
    return static_cast<int>(at);
}
