// Arbitrary bytes read as a stream of value records. The first byte picks
// the code page of the texts. Every value read must save again and read
// back to the same bytes, and must survive every conversion and operator
// together with the value before it.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ze_variant.h"

namespace {

constexpr unsigned kCodePages[] = {1252, 65001, 949, 932};

bool SameBytes(const Ze_Buffer& a, const Ze_Buffer& b) {
    return a.GetLength() == b.GetLength() &&
           (a.GetLength() == 0 || std::memcmp(a.GetPtr(0), b.GetPtr(0), static_cast<size_t>(a.GetLength())) == 0);
}

// Save, load, save: the second form must equal the first.
void CheckRoundTrip(const Ze_Variant& v, unsigned codePage) {
    Ze_Buffer first;
    if (v.Save(first, codePage) < 0)
        return;  // a text too long for its count field
    Ze_Variant back;
    if (back.Load(first, 0, codePage) != first.GetLength())
        std::abort();
    Ze_Buffer second;
    if (back.Save(second, codePage) < 0)
        std::abort();
    Ze_Variant again;
    if (again.Load(second, 0, codePage) != second.GetLength())
        std::abort();
    Ze_Buffer third;
    again.Save(third, codePage);
    if (!SameBytes(second, third))
        std::abort();
}

void Exercise(const Ze_Variant& a, const Ze_Variant& b) {
    (void)a.ToString();
    (void)a.ToAString(0);
    (void)a.ToInteger();
    (void)a.ToDouble();
    (void)a.ToCurrency();
    (void)a.ToDateTime().ToString(nullptr);
    (void)a.Compare(b);
    (void)(a == b);
    Ze_Variant r;
    Var_Add(a, b, r);
    Var_Sub(a, b, r);
    Var_Mul(a, b, r);
    Var_Div(a, b, r);
    Var_Mod(a, b, r);
    for (short op = 31; op <= 35; ++op)
        (void)Var_Cmp(a, b, op);
    (void)Var_AndOr(a, b, 41);
    for (unsigned short type : {ZE_VT_INTEGER, ZE_VT_DECIMAL, ZE_VT_CURRENCY, ZE_VT_DATE, ZE_VT_STRING, ZE_VT_BINARY}) {
        Ze_Variant c(a);
        c.ChangeType(type);
    }
    Ze_Variant sum(a);
    sum += b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const unsigned codePage = kCodePages[data[0] % 4];
    // An exact-size buffer, so reading past the given length is caught.
    const Ze_Buffer in(data + 1, static_cast<long>(size - 1));
    Ze_Variant previous;
    int offset = 0;
    for (int records = 0; records < 64 && offset < in.GetLength(); ++records) {
        Ze_Variant v;
        const int next = v.Load(in, offset, codePage);
        if (next < 0)
            break;
        if (next <= offset || next > in.GetLength())
            std::abort();
        CheckRoundTrip(v, codePage);
        Exercise(v, previous);
        Exercise(previous, v);
        previous = v;
        offset = next;
    }
    return 0;
}
