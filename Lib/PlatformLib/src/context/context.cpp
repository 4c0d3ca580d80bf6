// The form context as far as its components use it: registration as a
// script container, the parent chain, component moves, fonts through the
// application object, and the services whose full behaviour comes with the
// context's form building (they answer success or nothing for now).
#include "ze_context.h"

#include <algorithm>

#include "ze_platformglobal.h"
#include "ze_sendmsg.h"

Ze_Context::Ze_Context() {
    Ze_VarObjectCtx::RegisterContainer(this);
    SetRegistered(1);
}

Ze_Context::~Ze_Context() {
    Ze_VarObjectCtx::UnRegisterContainer(this);
}

void Ze_Context::SuperMoveComponent(Ze_WString id, int left, int top, int width, int height) {
    m_extentRight =
        std::max(m_extentRight,
                 static_cast<int>(std::clamp<long long>(static_cast<long long>(left) + width, INT32_MIN, INT32_MAX)));
    m_extentBottom =
        std::max(m_extentBottom,
                 static_cast<int>(std::clamp<long long>(static_cast<long long>(top) + height, INT32_MIN, INT32_MAX)));
    MoveComponent(id, left, top, width, height);
}

void Ze_Context::MoveComponent(Ze_WString, int, int, int, int) {}

const char16_t* Ze_Context::GetTitle() {
    return m_title.IsEmpty() ? u"" : static_cast<const char16_t*>(m_title);
}

// Handing the font to every component comes with the context's component
// wrappers.
void Ze_Context::SetFont(Ze_FontInfo&) {}

// Writing into the dataset column comes with the context's datasets.
Ze_Result Ze_Context::FireOnChanged(const Ze_WString&, const Ze_WString&, const Ze_WString&, const Ze_Variant*) {
    return {};
}

// Running the script function comes with the context's script service.
Ze_Result Ze_Context::FireEvent(ZE_SENDMSG*) {
    return {};
}

// Reporting comes with the context's script service.
void Ze_Context::FireOnError(tag_ZE_ERRORMSG*) {}

void Ze_Context::FireOnError(const char16_t*, Ze_Result&) {}

// Dataset components come with the context's form building.
Ze_DatasetComp* Ze_Context::GetDatasetComp(const Ze_WString&) {
    return nullptr;
}

Ze_DatasetComp* Ze_Context::GetDatasetComp(const char16_t* id) {
    return GetDatasetComp(Ze_WString(id));
}

void* Ze_Context::GetDesignedHandle() {
    return nullptr;
}

// Binding records come with the context's datasets.
Ze_Result Ze_Context::AddBind(const Ze_WString&, const Ze_WString&, const Ze_WString&, const Ze_WString&, Ze_Context*) {
    return {};
}

Ze_Result Ze_Context::DeleteBind(const Ze_WString&, const Ze_WString&, const Ze_WString&, const Ze_WString&,
                                 Ze_Context*) {
    return {};
}

Ze_Context* Ze_Context::GetParentContext() const {
    return dynamic_cast<Ze_Context*>(GetParentCtx());
}

Ze_Context* Ze_Context::GetTopContext() {
    Ze_Context* context = this;
    while (Ze_Context* parent = context->GetParentContext())
        context = parent;
    return context;
}

Ze_Context* Ze_Context::GetWindowContext() {
    Ze_Context* context = this;
    while (context != nullptr && context->IsHostedChild() != 0)
        context = context->GetParentContext();
    return context;
}

osl::HFONT Ze_Context::CreateFont(const Ze_FontInfo& info) {
    return m_application != nullptr ? static_cast<osl::HFONT>(m_application->CreateFont(info)) : nullptr;
}

int Ze_Context::DestroyFont(osl::HFONT font) {
    return m_application != nullptr ? m_application->DestroyFont(font) : 0;
}
