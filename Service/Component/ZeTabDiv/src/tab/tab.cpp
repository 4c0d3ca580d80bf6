// The tab component: tables, contents, pages and the life of its window.
#include "tab/tab.h"

#include "tab/tab_page.h"
#include "ze_context.h"

Ze_Tab::Ze_Tab() : Ze_Tab([](Ze_Tab& tab) { return Ze_MakeTabWindow(tab); }) {}
Ze_Tab::Ze_Tab(WindowFactory makeWindow) : m_makeWindow(std::move(makeWindow)) {}
Ze_Tab::~Ze_Tab() = default;

void Ze_Tab::PageDestroy::operator()(ZeTabPage* page) const noexcept {
    std::unique_ptr<ZeTabPage> owned(page);
    (void)owned->SuperDestroyComponent();
}

int Ze_Tab::FindComponent(Ze_VarObjectBase*) {
    return -1;
}
Ze_Component* Ze_Tab::FindComponent(const char16_t*) {
    return nullptr;
}
Ze_Result Ze_Tab::SetContents(Ze_WString&) {
    return {};
}
Ze_Result Ze_Tab::SetContents(const Ze_DOMElement*) {
    return {};
}
Ze_Result Ze_Tab::GetContents(Ze_WString&) {
    return {};
}
Ze_Result Ze_Tab::OnDefaultProperty() {
    return {};
}
Ze_Result Ze_Tab::GetDefaultBorderValue(Ze_WString& border) {
    border = u"NONE";
    return {};
}
void Ze_Tab::MoveWindow(const osl::RECT& newRect, const osl::RECT& oldRect) {
    Ze_Component::MoveWindow(newRect, oldRect);
}
void Ze_Tab::ChangeFont() {
    Ze_Component::ChangeFont();
}
Ze_Result Ze_Tab::CreateNativeWindow(int, osl::HWND& window) {
    window = nullptr;
    return Ze_Result(-1);
}
Ze_Result Ze_Tab::DestroyNativeWindow() {
    return {};
}
Ze_Result Ze_Tab::OnAfterCreate() {
    return {};
}
Ze_Result Ze_Tab::SetPropertyById(int, const Ze_VariantList*, const Ze_Variant&) {
    return Ze_Result(ze_ByIdNotHandled);
}
Ze_Result Ze_Tab::GetPropertyById(int, const Ze_VariantList*, Ze_Variant&) {
    return Ze_Result(ze_ByIdNotHandled);
}
Ze_Result Ze_Tab::CallMethodById(int, const Ze_VariantList*, Ze_Variant*) {
    return Ze_Result(ze_ByIdNotHandled);
}
void Ze_Tab::UpdateTabText(ZeTabPage*) {}
void Ze_Tab::UpdateTabImage(ZeTabPage*) {}
Ze_ExprContext* Ze_Tab::GetChildExprContext() {
    return GetChildContext();
}
int Ze_Tab::RemoveTab(int) {
    return 0;
}
Ze_Result Ze_Tab::ValidateNewTab(const Ze_WString&) {
    return {};
}
int Ze_Tab::CheckPagesReady() {
    return 0;
}
void Ze_Tab::ShowPageWindow(osl::HWND, int) {}
ZeTabPage* Ze_Tab::PageOfWindow(osl::HWND) const {
    return nullptr;
}
void Ze_Tab::ApplyPendingContents() {}
Ze_Context* Ze_Tab::GetChildContext() const {
    return m_window != nullptr ? m_window->GetChildContext() : nullptr;
}
ZeTabPage* Ze_Tab::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)].get() : nullptr;
}
