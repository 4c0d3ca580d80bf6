// The tab page component: tables, properties, contents and its window's life.
#include "tab/tab_page.h"

#include "tab/tab.h"
#include "ze_context.h"

ZeTabPage::ZeTabPage(Ze_Tab& tab) : m_tab(tab) {}
ZeTabPage::ZeTabPage(Ze_Tab& tab, const WindowFactory& makeWindow) : m_tab(tab), m_window(makeWindow(tab, *this)) {}
ZeTabPage::~ZeTabPage() = default;

Ze_Result ZeTabPage::GetProperty(Ze_VarObjectCtx* context, const char16_t* name, const Ze_VariantList* args,
                                 Ze_Variant& out) {
    return Ze_ComponentImpl::GetProperty(context, name, args, out);
}
Ze_Result ZeTabPage::SetProperty(Ze_VarObjectCtx* context, const char16_t* name, const Ze_VariantList* args,
                                 const Ze_Variant& value) {
    return Ze_ComponentImpl::SetProperty(context, name, args, value);
}
Ze_Result ZeTabPage::CreateComponent(const char16_t*, const Ze_NamedStrList*, const Ze_DOMElement*, int, int) {
    return {};
}
Ze_Result ZeTabPage::DestroyComponent() {
    return {};
}
Ze_Result ZeTabPage::Action(const char16_t* name, int kind, const Ze_VariantList* args, Ze_Variant* ret) {
    return Ze_ComponentImpl::Action(name, kind, args, ret);
}
void ZeTabPage::Reload() {}
Ze_Result ZeTabPage::SetContents(Ze_WString&) {
    return {};
}
Ze_Result ZeTabPage::GetContents(Ze_WString&) {
    return {};
}
Ze_Result ZeTabPage::OnDownLoadCompleted() {
    return {};
}
int ZeTabPage::CanStartScript() {
    return 1;
}
const void* ZeTabPage::GetHandle() {
    return m_window != nullptr ? m_window->GetHwnd() : nullptr;
}
void ZeTabPage::Refresh(int) {}
void ZeTabPage::ChangeFont() {
    Ze_Component::ChangeFont();
}
void ZeTabPage::GetWorkArea(osl::SIZE& size) const {
    size = osl::SIZE{0, 0};
}
void ZeTabPage::ReleaseChildContext() {}
Ze_ExprContext* ZeTabPage::GetChildExprContext() {
    return GetChildContext();
}
void ZeTabPage::ApplyPendingContents() {}
Ze_Context* ZeTabPage::GetChildContext() const {
    return m_window != nullptr ? m_window->GetChildContext() : nullptr;
}
Ze_Result ZeTabPage::SetPagePropertyById(int, const Ze_Variant&, const char16_t*) {
    return {};
}
Ze_Result ZeTabPage::ReplaceContents(const Ze_XmlDOM&) {
    return {};
}
