// Ze_Variant: construction, clearing, setters and type names; the statics
// behind every variant list.
#include <cstring>
#include <new>
#include <utility>

#include "ze_text.h"
#include "ze_variant.h"

// Built before the ordinary statics of the library and destroyed after
// them: the handler must outlive every variant list.
__attribute__((init_priority(200))) Ze_VariantHandler Ze_Variant::_ZeVariantHandler;
__attribute__((init_priority(201))) const Ze_Variant Ze_Variant::_ZeNullVariant;

// ---- construction and clearing

Ze_Variant::Ze_Variant(const Ze_Variant& v) {
    Init();
    Set(v);
}

// A payload is a handful of pointers and numbers that refer to nothing
// inside the value itself, so its bytes can move to another value.
Ze_Variant::Ze_Variant(Ze_Variant&& v) noexcept {
    Init();
    vt = v.vt;
    std::memcpy(m_payload, v.m_payload, sizeof(m_payload));
    v.Init();
}

Ze_Variant& Ze_Variant::operator=(Ze_Variant&& v) noexcept {
    if (&v == this)
        return *this;
    // v may live inside this value's array: it is emptied before Clear.
    const unsigned short tag = v.vt;
    unsigned char payload[kPayloadSize];
    std::memcpy(payload, v.m_payload, sizeof(payload));
    v.Init();
    Clear();
    vt = tag;
    std::memcpy(m_payload, payload, sizeof(payload));
    return *this;
}

Ze_Variant::Ze_Variant(const Ze_WString& s) {
    Init();
    Set(s);
}

Ze_Variant::Ze_Variant(const char16_t* s, int len) {
    Init();
    Set(s, len);
}

Ze_Variant::Ze_Variant(int value) noexcept {
    Init();
    Set(value);
}

Ze_Variant::Ze_Variant(double value) noexcept {
    Init();
    Set(value);
}

Ze_Variant::Ze_Variant(const Ze_VariantList& list) {
    Init();
    Set(list);
}

Ze_Variant::Ze_Variant(const Ze_VarObject& object) {
    Init();
    Set(object);
}

Ze_Variant::Ze_Variant(const Ze_Currency& value) noexcept {
    Init();
    Set(value);
}

Ze_Variant::Ze_Variant(const Ze_DateTime& value) noexcept {
    Init();
    Set(value);
}

void Ze_Variant::ReleasePayload() noexcept {
    switch (vt) {
    case ZE_VT_STRING: GetStr()->~Ze_WString(); break;
    case ZE_VT_BINARY: GetBinary()->~Ze_Buffer(); break;
    case ZE_VT_ARRAY: Ze_VariantList::FreeWithMemory(GetArray()); break;
    case ZE_VT_OBJECT: GetObjectW()->~Ze_VarObject(); break;
    default: break;
    }
}

void Ze_Variant::InitWithMemory(Ze_Variant* p) {
    if (p != nullptr)
        ::new (static_cast<void*>(p)) Ze_Variant();
}

void Ze_Variant::FreeWithMemory(Ze_Variant* p) {
    if (p != nullptr)
        p->~Ze_Variant();
}

// ---- setters

Ze_Variant& Ze_Variant::Set(const Ze_Variant& v) {
    if (&v == this)
        return *this;
    switch (v.vt) {
    case ZE_VT_STRING: return Set(*v.GetConstStr());
    case ZE_VT_BINARY: return SetBinary(*v.GetConstBinary());
    case ZE_VT_ARRAY: return Set(*v.GetConstArray());
    case ZE_VT_OBJECT: return Set(*v.GetConstObject());
    // A number is copied at its own width: a load of the whole slot right
    // after the number was written waits until that store has completed.
    case ZE_VT_INTEGER: return Set(v.GetInteger());
    case ZE_VT_DECIMAL: return Set(v.GetDecimal());
    default: {
        // Numbers and dates are their payload bytes; other tags have none.
        // v may live inside this value's array, so it is read before Clear.
        const unsigned short tag = v.vt;
        unsigned char payload[kPayloadSize];
        std::memcpy(payload, v.m_payload, sizeof(payload));
        Clear();
        vt = tag;
        if (tag == ZE_VT_INTEGER || tag == ZE_VT_DECIMAL || tag == ZE_VT_CURRENCY || tag == ZE_VT_DATE)
            std::memcpy(m_payload, payload, sizeof(payload));
        return *this;
    }
    }
}

Ze_Variant& Ze_Variant::operator=(const Ze_Variant* p) {
    if (p == nullptr) {
        Clear();
        return *this;
    }
    return Set(*p);
}

Ze_Variant& Ze_Variant::Set(const Ze_WString& s) {
    // s may live inside this value's own payload.
    const Ze_WString keep(s);
    Clear();
    ::new (static_cast<void*>(m_payload)) Ze_WString(keep);
    vt = ZE_VT_STRING;
    return *this;
}

Ze_Variant& Ze_Variant::Set(const char16_t* s, int len) {
    return Set(Ze_WString(s, len));
}

Ze_Variant& Ze_Variant::Set(int value) noexcept {
    Clear();
    ::new (static_cast<void*>(m_payload)) int(value);
    vt = ZE_VT_INTEGER;
    return *this;
}

Ze_Variant& Ze_Variant::Set(double value) noexcept {
    Clear();
    ::new (static_cast<void*>(m_payload)) double(value);
    vt = ZE_VT_DECIMAL;
    return *this;
}

Ze_Variant& Ze_Variant::Set(const Ze_Currency& value) noexcept {
    const Ze_Currency keep(value);
    Clear();
    ::new (static_cast<void*>(m_payload)) Ze_Currency(keep);
    vt = ZE_VT_CURRENCY;
    return *this;
}

Ze_Variant& Ze_Variant::Set(const Ze_DateTime& value) noexcept {
    const Ze_DateTime keep(value);
    Clear();
    ::new (static_cast<void*>(m_payload)) Ze_DateTime(keep);
    vt = ZE_VT_DATE;
    return *this;
}

Ze_Variant& Ze_Variant::Set(const Ze_VariantList& list) {
    const Ze_VariantList keep(list);
    Clear();
    Ze_VariantList::InitWithMemory(GetArray());
    GetArray()->Assign(&keep);
    vt = ZE_VT_ARRAY;
    return *this;
}

Ze_Variant& Ze_Variant::Set(const Ze_VarObject& object) {
    // object may live inside this value, so it is copied before Clear.
    return TakeObject(Ze_VarObject(object));
}

Ze_Variant& Ze_Variant::SetObject(Ze_VarObjectCtx* ctx, Ze_VarObjectBase* component, Ze_VarObjectBase* object) {
    Ze_VarObject reference;
    reference.Set(ctx, component, object);
    return TakeObject(std::move(reference));
}

// Moved, not copied: a copy would hold every link again and count the
// object again, only for the original to let them go.
Ze_Variant& Ze_Variant::TakeObject(Ze_VarObject&& object) {
    Clear();
    ::new (static_cast<void*>(m_payload)) Ze_VarObject(std::move(object));
    vt = ZE_VT_OBJECT;
    return *this;
}

Ze_Variant& Ze_Variant::SetBinary(const Ze_Buffer& bytes) {
    const Ze_Buffer keep(bytes);
    Clear();
    ::new (static_cast<void*>(m_payload)) Ze_Buffer(keep);
    vt = ZE_VT_BINARY;
    return *this;
}

Ze_Variant& Ze_Variant::SetBinary(const unsigned char* p, int n) {
    return SetBinary(Ze_Buffer(p, n));
}

Ze_Variant& Ze_Variant::SetDate(double linearDays) noexcept {
    return Set(Ze_DateTime(linearDays));
}

Ze_Variant& Ze_Variant::SetDate(std::uint32_t linearDays) noexcept {
    return Set(Ze_DateTime(linearDays));
}

Ze_Variant& Ze_Variant::SetDate(int year, int month, int day, int hour, int minute, int second) noexcept {
    Ze_DateTime date;
    date.SetDateTime(year, month, day, hour, minute, second);
    return Set(date);
}

// ---- type names

const char16_t* Ze_Variant::GetTypeString() const noexcept {
    switch (vt) {
    case ZE_VT_EMPTY:
    case ZE_VT_NULL: return u"null";
    case ZE_VT_INTEGER: return u"INTEGER";
    case ZE_VT_DECIMAL: return u"DECIMAL";
    case ZE_VT_CURRENCY: return u"CURRENCY";
    case ZE_VT_DATE: return u"DATE";
    case ZE_VT_STRING: return u"STRING";
    case ZE_VT_BINARY: return u"BINARY";
    case ZE_VT_ARRAY: return u"ARRAY";
    case ZE_VT_OBJECT: return u"object";
    default: return u"UNKNOWN";
    }
}

int Ze_Variant::GetTypeNo(const char16_t* name) const noexcept {
    // Leading characters compared, in this order.
    static constexpr struct {
        const char16_t* keyword;
        int length;
        int tag;
    } kKeywords[] = {
        {u"INTEGER", 3, ZE_VT_INTEGER},   {u"DECIMAL", 7, ZE_VT_DECIMAL}, {u"STRING", 6, ZE_VT_STRING},
        {u"CURRENCY", 8, ZE_VT_CURRENCY}, {u"DATE", 4, ZE_VT_DATE},       {u"BLOB", 4, ZE_VT_BINARY},
        {u"ARRAY", 5, ZE_VT_ARRAY},       {u"null", 4, ZE_VT_NULL},
    };
    for (const auto& k : kKeywords) {
        if (ze_strnicmpW(name, k.keyword, k.length) == 0)
            return k.tag;
    }
    return ZE_VT_EMPTY;
}
