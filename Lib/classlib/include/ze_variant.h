// Ze_Variant: the one value type of the system (script values, dataset
// cells, variables, property values, call arguments); Ze_VariantList: a
// copy-on-write list of them.
//
// A value is a 16-bit tag followed by one payload slot. A record whose bytes
// are all zero is the empty value, so pooled values can be cleared with a
// plain fill. STRING, BINARY and ARRAY payloads are shared on copy (one
// reference each); an object payload is a Ze_VarObject with its counting
// rule. Tags other than the ones below carry no payload.
#pragma once

#include <cstddef>
#include <cstring>

#include "ze_buffer.h"
#include "ze_currency.h"
#include "ze_datetime.h"
#include "ze_objlist.h"
#include "ze_string.h"
#include "ze_varobject.h"

// Tags; the numbering of the basic types is OLE's VARTYPE.
enum Ze_VarType : unsigned short {
    ZE_VT_EMPTY = 0,
    ZE_VT_NULL = 1,
    ZE_VT_INTEGER = 3,      // signed 32-bit
    ZE_VT_DECIMAL = 5,      // double
    ZE_VT_CURRENCY = 6,     // Ze_Currency
    ZE_VT_DATE = 7,         // Ze_DateTime
    ZE_VT_STRING = 8,       // Ze_WString
    ZE_VT_BINARY = 13,      // Ze_Buffer
    ZE_VT_ARRAY = 0x2000,   // Ze_VariantList
    ZE_VT_OBJECT = 0x4000,  // Ze_VarObject
};

class Ze_Variant;

// Element handler of every Ze_VariantList; its pool is named "Ze_Variant".
class Ze_VariantHandler : public Ze_ListObjHandler {
public:
    Ze_VariantHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    void _AssignItem(void* dst, const void* src) override;
    // Variant lists are never sorted: every pair answers -1.
    int _CompareItem(const void* element, const void* key) override;
};

// An unsorted list of values. Copies share the item array until one of them
// writes; Set, Add and Insert store copies, the Link forms share the
// caller's pooled item (one handed out by another Ze_VariantList).
class Ze_VariantList : public Ze_ObjList {
public:
    Ze_VariantList() noexcept;
    Ze_VariantList(const Ze_VariantList& other) noexcept;
    ~Ze_VariantList();

    // A copy at i; a null value releases the entry. create != 0 lets the
    // list grow with null entries. 0 on success, negative when refused.
    int Set(int i, const Ze_Variant& value, int create = 0);
    int Set(int i, const Ze_Variant* value, int create = 0);
    int SetLink(int i, const Ze_Variant* item, int create = 0);
    // Return the item's index.
    int Add(const Ze_Variant& value);
    int Insert(int i, const Ze_Variant& value);
    int AddLink(const Ze_Variant* item);
    int InsertLink(int i, const Ze_Variant* item);

    // Null when out of range or the entry is null.
    const Ze_Variant* GetItem(int i) const;
    // The caller guarantees the item exists.
    const Ze_Variant& operator[](int i) const { return *GetItem(i); }
    // As GetItem, but Ze_Variant::_ZeNullVariant instead of null.
    const Ze_Variant& GetItemNN(int i) const;
    // A writable (unshared) item; a null entry gets an empty item. Beyond
    // the end the list grows only when create != 0, else null.
    Ze_Variant* GetSafeItem(int i, int create = 0);

    // Share / append other's items; a null other changes nothing. Return
    // the count.
    int Assign(const Ze_VariantList* other);
    int Append(const Ze_VariantList* other);
    Ze_VariantList& operator=(const Ze_VariantList& other);
    Ze_VariantList& operator=(const Ze_VariantList* other);
    Ze_VariantList& operator+=(const Ze_VariantList& other);
    Ze_VariantList& operator+=(const Ze_VariantList* other);

    static void InitWithMemory(Ze_VariantList* p);
    static void FreeWithMemory(Ze_VariantList* p);
};

class Ze_Variant {
public:
    // ---- construction (every setter clears first)
    Ze_Variant() noexcept { Init(); }
    Ze_Variant(const Ze_Variant& v);
    // Takes v's payload without copying or counting it; v is left empty.
    Ze_Variant(Ze_Variant&& v) noexcept;
    Ze_Variant(const Ze_WString& s);
    // len characters of s; -1: up to the terminator.
    Ze_Variant(const char16_t* s, int len = -1);
    Ze_Variant(int value) noexcept;
    Ze_Variant(double value) noexcept;
    Ze_Variant(const Ze_VariantList& list);
    Ze_Variant(const Ze_VarObject& object);
    Ze_Variant(const Ze_Currency& value) noexcept;
    Ze_Variant(const Ze_DateTime& value) noexcept;
    ~Ze_Variant() { Clear(); }

    // Zero fill without releasing anything (raw memory only).
    void Init() noexcept { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }
    // Releases the payload by tag, then zero fill: the value is empty.
    void Clear() noexcept {
        if (HoldsShared())
            ReleasePayload();
        Init();
    }
    static void InitWithMemory(Ze_Variant* p);
    static void FreeWithMemory(Ze_Variant* p);

    // ---- setters
    // Copy by type: texts, bytes and array items are shared, an object
    // reference is counted again; setting a value from itself does nothing.
    Ze_Variant& Set(const Ze_Variant& v);
    Ze_Variant& operator=(const Ze_Variant& v) { return Set(v); }
    // Takes v's payload (v is left empty); v may live inside this value.
    Ze_Variant& operator=(Ze_Variant&& v) noexcept;
    // A null pointer clears.
    Ze_Variant& operator=(const Ze_Variant* p);
    Ze_Variant& Set(const Ze_WString& s);
    Ze_Variant& operator=(const Ze_WString& s) { return Set(s); }
    Ze_Variant& Set(const char16_t* s, int len);
    Ze_Variant& SetStr(const char16_t* s, int len = -1) { return Set(s, len); }
    Ze_Variant& operator=(const char16_t* s) { return Set(s, -1); }
    Ze_Variant& Set(int value) noexcept;
    Ze_Variant& operator=(int value) noexcept { return Set(value); }
    Ze_Variant& Set(double value) noexcept;
    Ze_Variant& operator=(double value) noexcept { return Set(value); }
    Ze_Variant& Set(const Ze_Currency& value) noexcept;
    Ze_Variant& operator=(const Ze_Currency& value) noexcept { return Set(value); }
    Ze_Variant& Set(const Ze_DateTime& value) noexcept;
    Ze_Variant& operator=(const Ze_DateTime& value) noexcept { return Set(value); }
    Ze_Variant& SetDate(const Ze_DateTime& value) noexcept { return Set(value); }
    Ze_Variant& Set(const Ze_VariantList& list);
    Ze_Variant& operator=(const Ze_VariantList& list) { return Set(list); }
    Ze_Variant& Set(const Ze_VarObject& object);
    // An object reference as Ze_VarObject::Set (a null object takes the
    // component).
    Ze_Variant& SetObject(Ze_VarObjectCtx* ctx, Ze_VarObjectBase* component, Ze_VarObjectBase* object);
    Ze_Variant& SetBinary(const Ze_Buffer& bytes);
    Ze_Variant& operator=(const Ze_Buffer& bytes) { return SetBinary(bytes); }
    // A copy of n bytes.
    Ze_Variant& SetBinary(const unsigned char* p, int n);
    // From a linear day count.
    Ze_Variant& SetDate(double linearDays) noexcept;
    Ze_Variant& SetDate(std::uint32_t linearDays) noexcept;
    // From parts; refused parts leave day 0.
    Ze_Variant& SetDate(int year, int month, int day, int hour, int minute, int second) noexcept;

    // ---- payload views; callers test the tag first
    Ze_WString* GetStr() noexcept { return Slot<Ze_WString>(); }
    Ze_Buffer* GetBinary() noexcept { return Slot<Ze_Buffer>(); }
    Ze_VariantList* GetArray() noexcept { return Slot<Ze_VariantList>(); }
    Ze_VarObject* GetObjectW() noexcept { return Slot<Ze_VarObject>(); }
    Ze_Currency* GetCurrency() noexcept { return Slot<Ze_Currency>(); }
    Ze_DateTime* GetDateTime() noexcept { return Slot<Ze_DateTime>(); }
    const Ze_WString* GetConstStr() const noexcept { return Slot<Ze_WString>(); }
    const Ze_Buffer* GetConstBinary() const noexcept { return Slot<Ze_Buffer>(); }
    const Ze_VariantList* GetConstArray() const noexcept { return Slot<Ze_VariantList>(); }
    const Ze_VarObject* GetConstObject() const noexcept { return Slot<Ze_VarObject>(); }
    const Ze_Currency* GetConstCurrency() const noexcept { return Slot<Ze_Currency>(); }
    const Ze_DateTime* GetConstDateTime() const noexcept { return Slot<Ze_DateTime>(); }
    // The number of an INTEGER / DECIMAL value, read in place: what
    // ToInteger / ToDouble give for that tag, without the conversion.
    int GetInteger() const noexcept { return *IntSlot(); }
    double GetDecimal() const noexcept { return *DoubleSlot(); }

    // ---- type names
    // The keyword of the tag: "null" (empty and null), "INTEGER", "DECIMAL",
    // "CURRENCY", "DATE", "STRING", "BINARY", "ARRAY", "object", "UNKNOWN".
    const char16_t* GetTypeString() const noexcept;
    // The tag of a keyword, by its leading characters in any case: "INT...",
    // "DECIMAL", "STRING", "CURRENCY", "DATE...", "BLOB", "ARRAY", "null";
    // anything else 0.
    int GetTypeNo(const char16_t* name) const noexcept;

    // ---- binary form: big-endian tag and payload
    // Appends the record to out; returns the new length, or -1 (out
    // unchanged) when a STRING's 8-bit form exceeds the 16-bit count.
    int Save(Ze_Buffer& out, unsigned int codePage) const;
    // Reads a record at offset; returns the offset past it, or -1 when a
    // needed byte lies outside in or a count is negative (the value then
    // holds the tag with an empty payload, or is empty without a tag).
    int Load(const Ze_Buffer& in, int offset, unsigned int codePage);
    // The same after the caller has read the tag.
    int Load(unsigned short type, const Ze_Buffer& in, int offset, unsigned int codePage);

    // ---- conversions (variant_convert.cpp)
    void ToString(Ze_WString& out) const;
    Ze_WString ToString() const;
    // The text form in the process code page.
    void ToAString(Ze_AString& out, unsigned int codePage) const;
    Ze_AString ToAString(unsigned int codePage) const;
    int ToInteger() const;
    double ToDouble() const;
    Ze_Currency ToCurrency() const;
    Ze_DateTime ToDateTime() const;
    // Sets this value to source (null: this value) converted to type.
    void ChangeType(unsigned short type, const Ze_Variant* source = nullptr);

    // ---- setters that convert
    // atol-style decimal text; null or empty gives 0.
    Ze_Variant& SetInteger(const char16_t* text);
    // wcstod-style text; null or empty gives 0.0.
    Ze_Variant& SetDouble(const char16_t* text);
    Ze_Variant& SetCurrency(int units, int fraction);
    Ze_Variant& SetCurrency(double value);
    Ze_Variant& SetCurrency(const char16_t* text);
    // Compact date text; refused parts give day 0.
    Ze_Variant& SetDate(const Ze_WString& text);

    // ---- comparison (variant_compare.cpp)
    // Negative, 0 or positive. Values of different tags answer 1 in both
    // directions (empty and null excepted), so this is NOT a strict weak
    // order: never hand it to std::sort or an ordered container; sort
    // values with an order that ranks the tags first.
    int Compare(const Ze_Variant& other) const;
    // 1 when both carry the same tag and it is INTEGER, DECIMAL, CURRENCY,
    // DATE or STRING.
    int IsComparable(const Ze_Variant& other) const noexcept;
    int operator==(const Ze_Variant& other) const;
    int operator==(const char16_t* text) const;
    int operator==(int value) const;
    int operator==(double value) const;
    int operator==(const Ze_Currency& value) const;
    int operator==(const Ze_DateTime& value) const;

    // ---- adding in place (variant_append.cpp)
    Ze_Variant& operator+=(const Ze_Variant& other);
    Ze_Variant& operator+=(const Ze_WString& text);
    Ze_Variant& operator+=(const char16_t* text);
    Ze_Variant& operator+=(int value);
    Ze_Variant& operator+=(double value);
    Ze_Variant& operator+=(const Ze_Currency& value);
    Ze_Variant& operator+=(const Ze_DateTime& value);

    // Always empty; never to be modified.
    static const Ze_Variant _ZeNullVariant;
    static Ze_VariantHandler _ZeVariantHandler;

    // The tag; read directly to dispatch on the type.
    unsigned short vt;

private:
    // Tags whose payload refers to memory or an object of its own.
    bool HoldsShared() const noexcept {
        return vt == ZE_VT_STRING || vt == ZE_VT_BINARY || vt == ZE_VT_ARRAY || vt == ZE_VT_OBJECT;
    }
    void ReleasePayload() noexcept;
    // Holds object, moved in after what was held is released.
    Ze_Variant& TakeObject(Ze_VarObject&& object);

    static constexpr std::size_t kPayloadSize = sizeof(Ze_VarObject) > sizeof(Ze_VariantList) ? sizeof(Ze_VarObject)
                                                                                              : sizeof(Ze_VariantList);

    template <class T>
    T* Slot() noexcept {
        return reinterpret_cast<T*>(m_payload);
    }
    template <class T>
    const T* Slot() const noexcept {
        return reinterpret_cast<const T*>(m_payload);
    }
    int* IntSlot() noexcept { return Slot<int>(); }
    const int* IntSlot() const noexcept { return Slot<int>(); }
    double* DoubleSlot() noexcept { return Slot<double>(); }
    const double* DoubleSlot() const noexcept { return Slot<double>(); }
    // Calls visit with the number held (int, double, Ze_Currency or
    // Ze_DateTime); 0 for a value that holds no number (variant_compare.cpp).
    template <class Visit>
    int VisitNumber(Visit visit) const;

    alignas(8) unsigned char m_payload[kPayloadSize];
};

// Dataset cells are values: a tag word and a payload of three pointers.
static_assert(sizeof(Ze_Variant) == 32, "a value is a tag and a three-pointer payload");

// Operators of the script language. The result is always set; an empty
// result means the operation has no value (a STRING in arithmetic other
// than addition, a division by a value within 1e-15 of zero, a remainder by
// 0). Object operands stand for the value of their default property.
void Var_Add(const Ze_Variant& a, const Ze_Variant& b, Ze_Variant& result);
void Var_Sub(const Ze_Variant& a, const Ze_Variant& b, Ze_Variant& result);
void Var_Mul(const Ze_Variant& a, const Ze_Variant& b, Ze_Variant& result);
void Var_Div(const Ze_Variant& a, const Ze_Variant& b, Ze_Variant& result);
void Var_Mod(const Ze_Variant& a, const Ze_Variant& b, Ze_Variant& result);
// The text of a followed by the text of b.
void Var_Cat(const Ze_Variant& a, const Ze_Variant& b, Ze_Variant& result);

// Comparison codes of Var_Cmp, and the AND code of Var_AndOr (any other
// code is OR).
enum Ze_VarOpCode : short {
    ZE_OP_EQ = 31,
    ZE_OP_GT = 32,
    ZE_OP_GE = 33,
    ZE_OP_LT = 34,
    ZE_OP_LE = 35,
    ZE_OP_AND = 41,
    ZE_OP_OR = 42,
};
// 1 when the comparison op holds, else 0 (also for an unknown code).
int Var_Cmp(const Ze_Variant& a, const Ze_Variant& b, short op);
// 1 or 0; both operands are always converted.
int Var_AndOr(const Ze_Variant& a, const Ze_Variant& b, short op);
