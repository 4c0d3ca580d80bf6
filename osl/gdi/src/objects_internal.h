// Drawing objects behind HGDIOBJ handles, and the table that hands them out.
#pragma once

#include <memory>

#include "osl/types.h"
#include "region_internal.h"

namespace osl::gdi_detail {

// Gives each drawing object a fixed kind tag, so code holding only a handle can find out what it
// refers to. A derived type names its tag in kKind and passes it to the GdiObject constructor;
// FindObjectAs compares the two before casting. A new type needs its own enumerator, or that cast
// would treat one type as another.
enum class ObjectKind { kPen, kBrush, kFont, kBitmap, kRegion };

class GdiObject {
public:
    explicit GdiObject(ObjectKind kind) : kind_(kind) {}
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    ObjectKind kind() const { return kind_; }

private:
    ObjectKind kind_;
};

struct Pen : GdiObject {
    static constexpr ObjectKind kKind = ObjectKind::kPen;
    Pen(int style, int width, COLORREF color) : GdiObject(kKind), style(style), width(width), color(color) {}
    int style;
    int width;
    COLORREF color;
};

struct Brush : GdiObject {
    static constexpr ObjectKind kKind = ObjectKind::kBrush;
    explicit Brush(COLORREF color, bool hollow = false) : GdiObject(kKind), color(color), hollow(hollow) {}
    COLORREF color;
    bool hollow;
};

struct RegionObject : GdiObject {
    static constexpr ObjectKind kKind = ObjectKind::kRegion;
    explicit RegionObject(Region r) : GdiObject(kKind), region(std::move(r)) {}
    Region region;
};

// Handles of live objects. Stock objects are never removed.
HGDIOBJ AddObject(std::shared_ptr<GdiObject> object);
std::shared_ptr<GdiObject> FindObject(HGDIOBJ handle);
bool RemoveObject(HGDIOBJ handle);
bool IsStockObject(HGDIOBJ handle);
void MarkStock(HGDIOBJ handle);

// Gives null for a handle that is stale or of another kind. The static cast is valid only because
// the tag was compared first. The returned pointer keeps the object alive even if its handle is
// removed meanwhile.
template <class T>
std::shared_ptr<T> FindObjectAs(HGDIOBJ handle) {
    std::shared_ptr<GdiObject> object = FindObject(handle);
    if (!object || object->kind() != T::kKind)
        return nullptr;
    return std::static_pointer_cast<T>(object);
}

}  // namespace osl::gdi_detail
