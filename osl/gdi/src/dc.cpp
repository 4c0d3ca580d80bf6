// Device contexts behind HDC handles: the table that issues them, their
// default state with the stock objects selected, and coordinate mapping.
#include "dc_internal.h"

#include <algorithm>
#include <utility>

#include "handle_table_internal.h"
#include "process_lifetime_internal.h"
#include "raster_internal.h"
#include "stock_internal.h"

namespace osl::gdi_detail {

namespace {

// Coordinates far outside any surface are pinned here, so arithmetic on
// them cannot overflow.
constexpr long long kCoordLimit = 1 << 28;

// Takes a 64-bit value so that the sum is complete before it is cut: 300000000 becomes 268435456.
// Two pinned values differ by at most 2^29, so a width computed from them still fits a LONG.
LONG Pin(long long v) {
    return static_cast<LONG>(std::clamp(v, -kCoordLimit, kCoordLimit));
}

HandleTable<DeviceContext>& DcTable() {
    static ProcessLifetime<HandleTable<DeviceContext>> table;
    return table.get();
}

template <class T>
Selected<T> StockSelection(int index) {
    // Both parts are kept: the handle is what Select later returns as the previous object, and the
    // shared pointer keeps the object alive while it is selected.
    HGDIOBJ handle = StockObject(index);
    return Selected<T>{handle, FindObjectAs<T>(handle)};
}

// The bitmap slot stays empty here; ForMemory fills it, and a surface DC never has one.
DcState DefaultState() {
    DcState state;
    state.pen = StockSelection<Pen>(BLACK_PEN);
    state.brush = StockSelection<Brush>(WHITE_BRUSH);
    state.font = StockSelection<Font>(SYSTEM_FONT);
    return state;
}

}  // namespace

DeviceContext::DeviceContext(Key, bool memory, gdi::SurfacePtr surface, POINT origin, RECT bounds)
    : memory_(memory), surface_(std::move(surface)), origin_(origin), bounds_(bounds), state_(DefaultState()) {}

std::shared_ptr<DeviceContext> DeviceContext::ForSurface(cairo_surface_t* surface, POINT origin, const RECT& bounds,
                                                         std::vector<RECT> excluded) {
    auto dc = std::make_shared<DeviceContext>(Key{}, false, gdi::ShareSurface(surface), origin, bounds);
    dc->excluded_ = std::move(excluded);
    return dc;
}

std::shared_ptr<DeviceContext> DeviceContext::ForMemory() {
    auto dc = std::make_shared<DeviceContext>(Key{}, true, nullptr, POINT{}, RECT{});
    HBITMAP bitmap = DefaultBitmap();
    // The default bitmap goes straight into the slot without TryAcquire, as many memory DCs hold
    // it at the same time.
    dc->state_.bitmap = Selected<Bitmap>{bitmap, FindObjectAs<Bitmap>(bitmap)};
    return dc;
}

bool DeviceContext::isMono() const {
    return memory_ && state_.bitmap.object && state_.bitmap.object->mono();
}

cairo_surface_t* DeviceContext::surface() const {
    // For a memory DC the answer changes with each newly selected bitmap, so a surface pointer
    // must not be kept across Select or Restore.
    if (memory_)
        return state_.bitmap.object ? state_.bitmap.object->surface() : nullptr;
    return surface_.get();
}

POINT DeviceContext::DeviceOffset() const {
    return memory_ ? POINT{} : origin_;
}

POINT DeviceContext::ToSurface(long long x, long long y) const {
    const POINT offset = DeviceOffset();
    // With window origin 10, viewport origin 0 and offset 100, logical x 15 lands on 15 - 10 + 0 +
    // 100 = 105.
    return POINT{Pin(x - state_.windowOrg.x + state_.viewportOrg.x + offset.x),
                 Pin(y - state_.windowOrg.y + state_.viewportOrg.y + offset.y)};
}

RECT DeviceContext::ToSurface(const RECT& r) const {
    // The corners are mapped one by one and not sorted, so a reversed rectangle stays reversed;
    // callers that need order normalise it.
    const POINT a = ToSurface(r.left, r.top);
    const POINT b = ToSurface(r.right, r.bottom);
    return RECT{a.x, a.y, b.x, b.y};
}

RECT DeviceContext::SurfaceToLogical(const RECT& r) const {
    const POINT offset = DeviceOffset();
    // The inverse of ToSurface: in the same example dx is 10 - 0 - 100 = -90, and 105 goes back to
    // 15. Pinned coordinates do not come back to their old values.
    const long long dx = static_cast<long long>(state_.windowOrg.x) - state_.viewportOrg.x - offset.x;
    const long long dy = static_cast<long long>(state_.windowOrg.y) - state_.viewportOrg.y - offset.y;
    return RECT{Pin(r.left + dx), Pin(r.top + dy), Pin(r.right + dx), Pin(r.bottom + dy)};
}

RECT DeviceContext::TargetBounds() const {
    cairo_surface_t* s = surface();
    // Without an image surface the bounds are empty, which leaves Clip() empty too.
    if (!s || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE)
        return RECT{};
    const RECT whole{0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
    return memory_ ? whole : IntersectRects(whole, bounds_);
}

Region DeviceContext::Clip() const {
    Region clip(TargetBounds());
    for (const RECT& area : excluded_)
        clip.Subtract(area);
    // The selected region is in device coordinates and is moved to surface ones first. It is only
    // intersected, so it can narrow the target but never bring back an excluded area.
    if (state_.clip) {
        Region selected = *state_.clip;
        const POINT offset = DeviceOffset();
        selected.Offset(offset.x, offset.y);
        clip.Intersect(selected);
    }
    return clip;
}

COLORREF DeviceContext::NearestMonoColor(COLORREF c) {
    return NearestMono(c);
}

HGDIOBJ DeviceContext::Select(HGDIOBJ handle, const std::shared_ptr<GdiObject>& object) {
    const auto swap = [&](auto& slot) {
        using T = typename std::decay_t<decltype(slot.object)>::element_type;
        HGDIOBJ previous = slot.handle;
        slot = {handle, std::static_pointer_cast<T>(object)};
        return previous;
    };
    switch (object->kind()) {
    case ObjectKind::kPen: return swap(state_.pen);
    case ObjectKind::kBrush: return swap(state_.brush);
    case ObjectKind::kFont: return swap(state_.font);
    case ObjectKind::kBitmap: {
        if (!memory_)
            return nullptr;
        // Selecting the current bitmap again must stop here, because TryAcquire would find the
        // mark this DC itself has set and refuse.
        if (state_.bitmap.object == object)
            return state_.bitmap.handle;
        auto bitmap = std::static_pointer_cast<Bitmap>(object);
        // The new bitmap is acquired before the old one is released, so a refusal leaves the DC as
        // it was.
        if (!bitmap->TryAcquire())
            return nullptr;
        if (state_.bitmap.object)
            state_.bitmap.object->Release();
        bitmap->RefreshFromDibBits();
        return swap(state_.bitmap);
    }
    // Regions have no slot here; SelectClipRgn copies them into the state instead.
    case ObjectKind::kRegion: break;
    }
    return nullptr;
}

int DeviceContext::Save() {
    // The copy shares the selected objects, so they stay alive while saved. Levels count from 1:
    // the first save returns 1.
    saved_.push_back(state_);
    return static_cast<int>(saved_.size());
}

bool DeviceContext::Restore(int level) {
    const long long count = static_cast<long long>(saved_.size());
    // Negative levels count back from the newest: with three saved states, -1 gives 3 and -3 gives
    // 1. Level 0 is rejected below.
    const long long target = level < 0 ? count + 1 + level : level;
    if (target < 1 || target > count)
        return false;
    // The state is moved out before the resize destroys it. Restoring level 2 of 3 also drops
    // level 3 and leaves one saved state.
    DcState restored = std::move(saved_[static_cast<std::size_t>(target - 1)]);
    saved_.resize(static_cast<std::size_t>(target - 1));
    if (restored.bitmap.object != state_.bitmap.object) {
        if (state_.bitmap.object)
            state_.bitmap.object->Release();
        if (restored.bitmap.object)
            restored.bitmap.object->TryAcquire();
    }
    state_ = std::move(restored);
    return true;
}

void DeviceContext::Close() {
    // Only the current bitmap carries this DC's mark, since Select released the earlier ones, so
    // the saved states need no release of their own. Code still holding the DC afterwards finds no
    // surface and an empty clip.
    if (state_.bitmap.object)
        state_.bitmap.object->Release();
    state_ = DcState{};
    saved_.clear();
    surface_.reset();
}

HDC AddDC(std::shared_ptr<DeviceContext> dc) {
    if (!dc)
        return nullptr;
    return reinterpret_cast<HDC>(DcTable().Add(std::move(dc)));
}

std::shared_ptr<DeviceContext> FindDC(HDC hdc) {
    // The returned shared pointer keeps the DC alive for the length of the caller's work, even if
    // its handle is removed meanwhile.
    return DcTable().Find(reinterpret_cast<std::uintptr_t>(hdc));
}

std::shared_ptr<DeviceContext> RemoveDC(HDC hdc) {
    return DcTable().Remove(reinterpret_cast<std::uintptr_t>(hdc));
}

}  // namespace osl::gdi_detail
