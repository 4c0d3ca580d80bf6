// Geometry: the rectangle in the parent's client coordinates, the writers
// that move one edge or keep the size, and moving the native window (or
// repainting a windowless component) once the component is live.
#include "component_internal.h"
#include "component_window.h"
#include "ze_component.h"
#include "ze_context.h"

namespace {
bool SameRect(const osl::RECT& a, const osl::RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
}  // namespace

osl::RECT Ze_Component::GetRect() {
    return m_rect;
}

osl::RECT Ze_Component::GetAbsoluteRect() {
    return m_rect;
}

osl::RECT Ze_Component::GetRelateRect() {
    return GetRect();
}

// Derived from the edges and held to the int range: left -2000000000 and right 2000000000 give
// 2147483647.
int Ze_Component::GetWidth() const noexcept {
    return ZeComponentClampSub(m_rect.right, m_rect.left);
}

int Ze_Component::GetHeight() const noexcept {
    return ZeComponentClampSub(m_rect.bottom, m_rect.top);
}

// Takes a position and size but stores edges: x 10 and width 100 give a right edge of 110. The old
// rectangle is saved before m_rect is overwritten, because the overload below needs it to detect a
// move that changes nothing.
void Ze_Component::MoveWindow(int x, int y, int width, int height) {
    const osl::RECT oldRect = m_rect;
    m_rect = osl::RECT{x, y, ZeComponentClampAdd(x, width), ZeComponentClampAdd(y, height)};
    if (m_context != nullptr)
        m_context->SuperMoveComponent(m_id, x, y, width, height);
    MoveWindow(m_rect, oldRect);
}

// Places the window from newRect and leaves m_rect alone, which lets InitComponent push the stored
// rectangle out again by passing an empty oldRect.
void Ze_Component::MoveWindow(const osl::RECT& newRect, const osl::RECT& oldRect) {
    const int width = ZeComponentClampSub(newRect.right, newRect.left);
    const int height = ZeComponentClampSub(newRect.bottom, newRect.top);
    // At run time an unchanged rectangle is skipped, and a windowed component with redraw off
    // waits for SetRedraw to replay the move. At design time neither test applies: an existing
    // handle is enough, and a non-visual component is repainted too.
    if (m_designTime == 0) {
        if (SameRect(newRect, oldRect))
            return;
        if (IsLiveWindowed() && m_redraw != 0)
            (void)m_window->MoveWindow(newRect.left, newRect.top, width, height, osl::TRUE);
        else if (m_style == ZE_COMSTYLE_WINDOWLESS)
            Refresh(1);
        return;
    }
    if (m_window != nullptr && m_window->GetHandle() != nullptr)
        (void)m_window->MoveWindow(newRect.left, newRect.top, width, height, osl::TRUE);
    else if (m_style == ZE_COMSTYLE_WINDOWLESS || m_style == ZE_COMSTYLE_NONVISUAL)
        Refresh(1);
}

int Ze_Component::SuperMoveWindow(int x, int y, int width, int height) {
    // At run time a non-visual component keeps its old rectangle, yet the answer is still 1.
    if (!(m_style == ZE_COMSTYLE_NONVISUAL && m_designTime == 0))
        MoveWindow(x, y, width, height);
    return 1;
}

// The setters below meet here. While initialising, the rectangle is only recorded, as
// InitComponent places the window later; afterwards the edges are turned back into a size for
// SuperMoveWindow.
void Ze_Component::ApplyRect(const osl::RECT& rect) {
    if (m_init != 0) {
        m_rect = rect;
        return;
    }
    SuperMoveWindow(rect.left, rect.top, ZeComponentClampSub(rect.right, rect.left),
                    ZeComponentClampSub(rect.bottom, rect.top));
}

Ze_Result Ze_Component::SetLeft(const Ze_Variant& value) {
    const int x = value.ToInteger();
    // The right edge moves along to keep the width: with edges 10 and 110, a new left of 30 gives
    // a right of 130.
    ApplyRect(osl::RECT{x, m_rect.top, ZeComponentClampAdd(x, GetWidth()), m_rect.bottom});
    return {};
}

Ze_Result Ze_Component::SetTop(const Ze_Variant& value) {
    const int y = value.ToInteger();
    // The bottom moves along in the same way, so the height is kept.
    ApplyRect(osl::RECT{m_rect.left, y, m_rect.right, ZeComponentClampAdd(y, GetHeight())});
    return {};
}

Ze_Result Ze_Component::SetRight(const Ze_Variant& value) {
    // The left edge stays, so the width changes: edges 10 and 110 with a new right of 60 leave a
    // width of 50.
    ApplyRect(osl::RECT{m_rect.left, m_rect.top, value.ToInteger(), m_rect.bottom});
    return {};
}

Ze_Result Ze_Component::SetBottom(const Ze_Variant& value) {
    ApplyRect(osl::RECT{m_rect.left, m_rect.top, m_rect.right, value.ToInteger()});
    return {};
}

Ze_Result Ze_Component::SetWidth(const Ze_Variant& value) {
    // The right edge is held to the int range, so a width may come back smaller: left 2147483600
    // plus 100 stops at 2147483647, and GetWidth then reports 47.
    ApplyRect(osl::RECT{m_rect.left, m_rect.top, ZeComponentClampAdd(m_rect.left, value.ToInteger()), m_rect.bottom});
    return {};
}

Ze_Result Ze_Component::SetHeight(const Ze_Variant& value) {
    ApplyRect(osl::RECT{m_rect.left, m_rect.top, m_rect.right, ZeComponentClampAdd(m_rect.top, value.ToInteger())});
    return {};
}

// The int overloads drop an unchanged value before it reaches ApplyRect, so the context's
// SuperMoveComponent is not called either. The Ze_Variant overloads make no such test.
void Ze_Component::SetLeft(int value) {
    if (value != m_rect.left)
        (void)SetLeft(Ze_Variant(value));
}

void Ze_Component::SetTop(int value) {
    if (value != m_rect.top)
        (void)SetTop(Ze_Variant(value));
}

void Ze_Component::SetWidth(int value) {
    if (value != GetWidth())
        (void)SetWidth(Ze_Variant(value));
}

void Ze_Component::SetHeight(int value) {
    if (value != GetHeight())
        (void)SetHeight(Ze_Variant(value));
}

void Ze_Component::GetLeft(Ze_Variant& out) const {
    out = GetLeft();
}

void Ze_Component::GetTop(Ze_Variant& out) const {
    out = GetTop();
}

void Ze_Component::GetRight(Ze_Variant& out) const {
    out = GetRight();
}

void Ze_Component::GetBottom(Ze_Variant& out) const {
    out = GetBottom();
}

void Ze_Component::GetWidth(Ze_Variant& out) const {
    out = GetWidth();
}

void Ze_Component::GetHeight(Ze_Variant& out) const {
    out = GetHeight();
}
