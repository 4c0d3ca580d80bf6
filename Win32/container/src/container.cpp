// The program's container: its window, child contexts, buttons, focus and
// tab order, default colours and font, and painting of the windowless
// components. Messages to the user, settings, dial-up and the operations
// that hand work on lie in the files beside this one.
#include "ze_win32container.h"

#include <memory>
#include <utility>
#include <vector>

#include "osl/gdi/gdi.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"
#include "ze_component.h"
#include "ze_form.h"
#include "ze_platformglobal.h"

namespace {
constexpr int kDefaultFontSize = 9;
constexpr char16_t kDefaultFontName[] = u"Tahoma";
constexpr int kStyleWindow = 0;
constexpr int kStyleWindowless = 1;
constexpr int kStyleHostsChild = 3;
}  // namespace

Ze_Win32Container::Ze_Win32Container(const Ze_Win32Shell& shell) : m_shell(shell) {}

// The popups opened here end with the container that opened them.
Ze_Win32Container::~Ze_Win32Container() {
    m_popups.CloseAll();
}

Ze_Result Ze_Win32Container::InitContainer(osl::HWND window, const Ze_WString& path,
                                           const Ze_NamedStrList* attributes) {
    m_window = window;
    return Ze_Context::InitContainer(path, attributes);
}

// The parent's path (a sub-form's outer form, a popup's opener), a ".",
// then the form's id, or this context's own id while it has no form.
Ze_Result Ze_Win32Container::GetContextPath(Ze_WString& path) {
    path.Empty();
    if (Ze_ExprContext* parent = GetParentCtx(); parent != nullptr) {
        Ze_Result result = parent->GetContextPath(path);
        if (result.GetLastCode() < 0)
            return result;
    }
    if (!path.IsEmpty())
        path += u".";
    const Ze_Component* form = GetForm();
    path += form != nullptr ? form->GetID() : m_id;
    return {};
}

Ze_Result Ze_Win32Container::FireButton(Ze_ComponentWrapper* button) {
    if (button == nullptr || button->GetHandle() == nullptr)
        return Ze_Result(-1);
    (void)button->FireEvent(ZE_EVENT_ONCLICK);
    return {};
}

Ze_Result Ze_Win32Container::FireDefaultButton(osl::HWND) {
    return FireButton(GetDefaultButton());
}

Ze_Result Ze_Win32Container::FireEscapeButton(osl::HWND) {
    return FireButton(GetEscapeButton());
}

osl::COLORREF Ze_Win32Container::GetDefaultDisableBKColor() {
    return osl::GetSysColor(osl::COLOR_MENU);
}

osl::COLORREF Ze_Win32Container::GetDefaultDisableColor() {
    return osl::GetSysColor(osl::COLOR_GRAYTEXT);
}

osl::COLORREF Ze_Win32Container::GetDefaultBKColor() {
    return osl::GetSysColor(osl::COLOR_MENU);
}

osl::COLORREF Ze_Win32Container::GetDefaultColor() {
    return osl::GetSysColor(osl::COLOR_BTNTEXT);
}

Ze_FontInfo* Ze_Win32Container::GetDefaultFontInfo() {
    if (Ze_PlatformGlobal* application = GetPlatformGlobal()) {
        Ze_FontInfo* own = application->GetDefaultFontInfo();
        if (own != nullptr && own->IsDefault() == 0) {
            if (own->IsNameSet() == 0)
                own->SetName(kDefaultFontName);
            if (own->GetSize() == -1)
                own->SetSize(kDefaultFontSize);
            m_defaultFont.Set(*own);
            return own;
        }
    }
    m_defaultFont = Ze_FontInfo();
    m_defaultFont.SetName(kDefaultFontName);
    m_defaultFont.SetSize(kDefaultFontSize);
    return &m_defaultFont;
}

int Ze_Win32Container::IsTabStop(Ze_ComponentWrapper* wrapper) {
    Ze_Component* component = wrapper != nullptr ? wrapper->GetComponent() : nullptr;
    if (component == nullptr)
        return 0;
    const int style = component->GetComponentStyle();
    if (style == kStyleHostsChild)
        return 1;
    if (style != kStyleWindow)
        return 0;
    auto window = static_cast<osl::HWND>(const_cast<void*>(wrapper->GetHandle()));
    return window != nullptr && (osl::GetWindowLong(window, osl::GWL_STYLE) & osl::WS_TABSTOP) != 0 ? 1 : 0;
}

Ze_ComponentWrapper* Ze_Win32Container::GetLastTabComponent() {
    Ze_ComponentWrapperList& list = GetComponents();
    for (int i = list.Count() - 1; i >= 0; --i)
        if (IsTabStop(list.GetItem(i)) != 0)
            return list.GetItem(i);
    return nullptr;
}

Ze_ComponentWrapper* Ze_Win32Container::GetFirstTabComponent() {
    Ze_ComponentWrapperList& list = GetComponents();
    for (int i = 0; i < list.Count(); ++i)
        if (IsTabStop(list.GetItem(i)) != 0)
            return list.GetItem(i);
    return nullptr;
}

Ze_Result Ze_Win32Container::OnStateChanged(int) {
    return {};
}

// A colour expression a component reads while it draws may end components
// or the form: the paint walks the components as they stood when it began
// (ends keep their objects until the loop runs again) and passes over what
// has been withdrawn meanwhile.
void Ze_Win32Container::DrawComponents(osl::HDC hdc, int dx, int dy) {
    if (GetState() == ZE_CONTEXT_CLEARED || GetState() == ZE_CONTEXT_CLOSING)
        return;
    Ze_ComponentWrapperList& list = GetComponents();
    std::vector<Ze_ComponentWrapper*> windowless;
    for (int i = 0; i < list.Count(); ++i) {
        Ze_ComponentWrapper* wrapper = list.GetItem(i);
        const Ze_Component* component = wrapper->GetComponent();
        if (component != nullptr && component->GetComponentStyle() == kStyleWindowless)
            windowless.push_back(wrapper);
    }
    for (Ze_ComponentWrapper* wrapper : windowless) {
        if (GetState() == ZE_CONTEXT_CLOSING)
            return;
        const Ze_Component* component = wrapper->GetComponent();
        if (component == nullptr || component->IsWithdrawn())
            continue;
        osl::RECT rect = wrapper->GetRect();
        if (rect.left > rect.right)
            std::swap(rect.left, rect.right);
        if (rect.top > rect.bottom)
            std::swap(rect.top, rect.bottom);
        rect.left -= dx;
        rect.right -= dx;
        rect.top -= dy;
        rect.bottom -= dy;
        if (osl::RectVisible(hdc, &rect) != 0)
            (void)wrapper->OnDraw(hdc, dx, dy);
    }
}

osl::HFONT Ze_Win32Container::GetFormFont() {
    return GetForm() != nullptr ? static_cast<osl::HFONT>(GetForm()->GetFont()) : nullptr;
}

osl::HWND Ze_Win32Container::GetFocusHandle() {
    return m_focus;
}

void Ze_Win32Container::SetFocusHandle(osl::HWND window) {
    m_focus = window;
}

int Ze_Win32Container::IsPopupWindow() {
    return m_popup;
}

void Ze_Win32Container::SetFrameInfo(int, int) {}

// The child is initialised as the main container is: with the program's
// component folder and the definition's Container attributes, so a
// sub-form loads the component libraries it names itself. Without a
// Container element the attributes are empty, which still keeps the folder.
Ze_Result Ze_Win32Container::InitContainerForApplication(osl::HWND window) {
    Ze_PlatformGlobal* application = GetPlatformGlobal();
    const Ze_DOMElement* definition = application != nullptr ? application->GetContainerElement() : nullptr;
    const Ze_NamedStrList noAttributes;
    return InitContainer(window, application != nullptr ? application->GetComponentPath() : Ze_WString(),
                         definition != nullptr ? &definition->attrs : &noAttributes);
}

Ze_Context* Ze_Win32Container::CreateChildContext(Ze_ExprContext*, const Ze_WString& id, osl::HWND window) {
    auto child = std::make_unique<Ze_Win32Container>(m_shell);
    Ze_Win32Container* made = child.get();
    if (GetChildren().Add(std::move(child)) < 0)
        return nullptr;
    made->Set_Form(nullptr);
    made->m_id = id;
    Ze_PlatformGlobal* application = GetPlatformGlobal();
    made->SetPlatformGlobal(application);
    (void)made->InitContainerForApplication(window);
    made->Init(application, Ze_WString());
    made->SetParentCtx(this);
    made->SetHostedChild(1);
    RenewNamesWithin();
    return made;
}

// A child whose own frames may be on the stack (its button destroyed its
// host) is freed once the stack has unwound.
int Ze_Win32Container::DestroyChildContext(Ze_Context* child) {
    if (child == nullptr)
        return 1;
    std::unique_ptr<Ze_Context> taken = GetChildren().Take(child);
    if (taken == nullptr) {
        (void)child->FreeContainer();
        return 0;
    }
    RenewNamesWithin();
    EndChildContext(std::move(taken));
    return 1;
}

// A form that ends (swapped, reloaded, closed or freed) takes the popups it
// opened with it.
void Ze_Win32Container::Clear() {
    m_popups.CloseAll();
    Ze_Container::Clear();
}

// The form's own unload is kept before its popups' ends, which it hears
// first, as when it is swapped.
void Ze_Win32Container::Withdraw() {
    Ze_Container::Withdraw();
    m_popups.CloseAll();
}

void Ze_Win32Container::EndPopupsWithin() {
    m_popups.CloseAll();
    Ze_Container::EndPopupsWithin();
}

void Ze_Win32Container::FreeSubObject() {
    m_window = nullptr;
}

osl::HWND Ze_Win32Container::GetWindowHandle() {
    return m_window;
}

// A popup window sizes itself to its form and then tells the form its
// rectangle, so a popup's form keeps the size it was built with here.
Ze_Result Ze_Win32Container::UpdateFormRect() {
    if (IsHostedChild() != 0 || m_popup == 1 || GetForm() == nullptr)
        return {};
    auto window = static_cast<osl::HWND>(const_cast<void*>(GetForm()->GetHandle()));
    osl::RECT rect{};
    auto* form = dynamic_cast<Ze_Form*>(GetForm());
    if (form != nullptr && window != nullptr && osl::GetWindowRect(window, &rect) != 0)
        form->SetRect(rect);
    return {};
}

Ze_ComponentWrapper* Ze_Win32Container::WrapperOfWindow(osl::HWND window) {
    const int index = GetComponents().FindComponent(static_cast<const void*>(window));
    return index >= 0 && index < GetComponents().Count() ? GetComponents().GetItem(index) : nullptr;
}

Ze_ComponentWrapper* Ze_Win32Container::GetCurrentComponent() {
    if (osl::IsWindow(m_focus) == 0)
        return nullptr;
    Ze_ComponentWrapperList& list = GetComponents();
    for (int i = list.Count() - 1; i >= 0; --i) {
        Ze_ComponentWrapper* wrapper = list.GetItem(i);
        if (IsTabStop(wrapper) != 0 && wrapper->GetHandle() == m_focus)
            return wrapper;
    }
    return nullptr;
}

// Walks the sibling windows from the current component's, passing over
// disabled ones; past the last sibling the answer wraps to the tab stop at
// the other end.
namespace {
Ze_ComponentWrapper* Step(Ze_Win32Container& container, osl::UINT relation, bool forward) {
    if (osl::IsWindow(container.GetFocusHandle()) == 0)
        return nullptr;
    Ze_ComponentWrapper* current = container.GetCurrentComponent();
    if (current == nullptr)
        return nullptr;
    osl::HWND window = static_cast<osl::HWND>(const_cast<void*>(current->GetHandle()));
    do
        window = osl::GetWindow(window, relation);
    while (window != nullptr && osl::IsWindowEnabled(window) == 0);
    if (window == nullptr)
        return forward ? container.GetFirstTabComponent() : container.GetLastTabComponent();
    return container.FindComponent(static_cast<const void*>(window));
}
}  // namespace

Ze_ComponentWrapper* Ze_Win32Container::GetNextComponent() {
    return Step(*this, osl::GW_HWNDPREV, true);
}

Ze_ComponentWrapper* Ze_Win32Container::GetPrevComponent() {
    return Step(*this, osl::GW_HWNDNEXT, false);
}

osl::HWND Ze_Win32Container::ComponentWindow(const Ze_Variant& component) {
    // The payload is only an object when the tag says so.
    const Ze_VarObject* held = component.vt == ZE_VT_OBJECT ? component.GetConstObject() : nullptr;
    auto* object = held != nullptr ? dynamic_cast<Ze_Component*>(held->GetLiveObject()) : nullptr;
    return object != nullptr ? static_cast<osl::HWND>(const_cast<void*>(object->GetHandle())) : nullptr;
}

namespace {
osl::POINT Convert(osl::HWND window, osl::POINT point, bool toScreen) {
    if (window != nullptr)
        (void)(toScreen ? osl::ClientToScreen(window, &point) : osl::ScreenToClient(window, &point));
    return point;
}
}  // namespace

int Ze_Win32Container::ClientToScreenX(const Ze_Variant& component, int x) {
    return Convert(ComponentWindow(component), {x, 0}, true).x;
}

int Ze_Win32Container::ClientToScreenY(const Ze_Variant& component, int y) {
    return Convert(ComponentWindow(component), {0, y}, true).y;
}

int Ze_Win32Container::ScreenToClientX(const Ze_Variant& component, int x) {
    return Convert(ComponentWindow(component), {x, 0}, false).x;
}

int Ze_Win32Container::ScreenToClientY(const Ze_Variant& component, int y) {
    return Convert(ComponentWindow(component), {0, y}, false).y;
}
