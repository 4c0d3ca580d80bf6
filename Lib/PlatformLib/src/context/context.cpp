// The form context's life and plain members: registration as a script
// container, setup and teardown, the parent chain, component moves and
// extents, and fonts through the application object.
#include <algorithm>
#include <vector>

#include "context/context_dataset_ends.h"
#include "ze_cachemng.h"
#include "ze_context.h"
#include "ze_form.h"
#include "ze_platformglobal.h"
#include "ze_sendmsg.h"

Ze_Context::Ze_Context() {
    Initialize(this);
    m_formScript.SetExternalContext(this);
    Ze_ExprContext::SetScript(&m_formScript);
    Ze_VarObjectCtx::RegisterContainer(this);
    SetRegistered(1);
}

Ze_Context::~Ze_Context() {
    Ze_VarObjectCtx::UnRegisterContainer(this);
    MarkBeingFreed();
    // What waited for the stack goes while the contexts it reaches live.
    ReleasePartsKeptElsewhere();
    m_deferredEnds.ReleaseAll();
    // This class's own teardown, not a derived container's.
    Ze_Context::Clear();
    ReleaseOwnedForm();
}

Ze_Result Ze_Context::InitContainer(const Ze_WString& path, const Ze_NamedStrList* attributes) {
    m_state = ZE_CONTEXT_CLEARED;
    m_freeing = false;
    Ze_WString contextPath = u"./";
    Ze_WString version = u"1000";
    Ze_WString url;
    if (attributes != nullptr) {
        contextPath = path;
        if (attributes->FindId(u"Version") >= 0)
            version = attributes->Str(u"Version");
        url = attributes->Str(u"URL");
    }
    m_environment.AddStr(u"URL", url, 0);
    m_environment.AddStr(u"Version", version, 0);
    m_environment.AddStr(u"Path", contextPath, 0);
    return {};
}

Ze_Result Ze_Context::FreeContainer() {
    MarkBeingFreed();
    ReleasePartsKeptElsewhere();
    m_deferredEnds.ReleaseAll();
    FreeObject();
    ReleaseOwnedForm();
    m_form = nullptr;
    return {};
}

void Ze_Context::FreeObject() {
    Clear();
    FreeSubObject();
}

void Ze_Context::FreeSubObject() {}

Ze_Result Ze_Context::FreeComponent(const Ze_WString&) {
    return {};
}

void Ze_Context::ReleaseOwnedForm() {
    if (m_ownedForm == nullptr)
        return;
    if (m_form == m_ownedForm.get())
        m_form = nullptr;
    (void)m_ownedForm->FreeObject();
    m_ownedForm.reset();
}

namespace {

// The context and every hosted child below it.
void CollectContexts(Ze_Context& context, std::vector<Ze_Context*>& out) {
    out.push_back(&context);
    Ze_ContextList& children = context.GetChildren();
    for (int i = 0; i < children.Count(); ++i) {
        if (Ze_Context* child = children.GetSafeItem(i))
            CollectContexts(*child, out);
    }
}

// Stops every request made for the context or a hosted child of it, then
// waits for their workers and frees them: none is left holding a receiver
// (a loader, a dataset, a sub-form) that clearing frees, nor keeps the
// program from going idle. A sub-form that ended (its context closing) is
// cleared the same way. A context that is being freed is past that: its
// owner may already have let the application go.
void EndRequestsOf(Ze_Context& context) {
    if (context.IsBeingFreed())
        return;
    Ze_PlatformGlobal* application = context.GetPlatformGlobal();
    Ze_CacheMng* cache = application != nullptr ? application->GetCacheMng() : nullptr;
    if (cache == nullptr)
        return;
    std::vector<Ze_Context*> contexts;
    CollectContexts(context, contexts);
    for (Ze_Context* each : contexts)
        cache->Stop(each, 0);
    for (Ze_Context* each : contexts)
        cache->EndRequests(each);
}

}  // namespace

void Ze_Context::EndRequests() {
    EndRequestsOf(*this);
}

void Ze_Context::Clear() {
    WriteKeptReports();
    EndRequests();
    (void)DestroyComponentAll();
    m_components.Clear();
    Ze_EndDatasets(*this, m_datasets);
    DropBindingsAbove();
    m_loaders.Clear();
    m_document = Ze_XmlDOM(1, 1, 0);
    m_menu.Clear();
    m_menuSources.clear();
    m_formVariables = Ze_VariableList(1);
    m_formScript.Clear();
    // A sub-form built anew here runs, whatever the one before asked.
    ResumeScript();
    m_state = ZE_CONTEXT_CLEARED;
}

void Ze_Context::Init(Ze_PlatformGlobal* application, const Ze_WString& groupId) {
    m_application = application;
    m_groupVariables = application != nullptr ? application->GetAppVariable(groupId) : nullptr;
    m_groupId = groupId;
}

int Ze_Context::Set_Form(Ze_Component* form) noexcept {
    if (m_ownedForm != nullptr && m_ownedForm.get() != form) {
        (void)m_ownedForm->FreeObject();
        m_ownedForm.reset();
    }
    m_form = form;
    return 1;
}

Ze_WString Ze_Context::EnvValue(const char16_t* name) const {
    return m_environment.Str(name);
}

int Ze_Context::ReCalcCompRect() {
    m_extentRight = 0;
    m_extentBottom = 0;
    for (int i = 0; i < m_components.Count(); ++i) {
        const Ze_ComponentWrapper* wrapper = m_components.GetItem(i);
        if (wrapper->GetName().CompareNoCase(u"zecombo") == 0)
            continue;
        const osl::RECT rect = wrapper->GetRect();
        m_extentRight = std::max(m_extentRight, static_cast<int>(rect.right));
        m_extentBottom = std::max(m_extentBottom, static_cast<int>(rect.bottom));
    }
    return 1;
}

int Ze_Context::CalcRect(const Ze_NamedStrList&) {
    return 1;
}

int Ze_Context::CalcTotalCompRect(const Ze_NamedStrList& attributes) {
    const long long right =
        static_cast<long long>(attributes.Str(u"Left").ToInteger()) + attributes.Str(u"Width").ToInteger();
    const long long bottom =
        static_cast<long long>(attributes.Str(u"Top").ToInteger()) + attributes.Str(u"Height").ToInteger();
    m_extentRight = std::max(m_extentRight, static_cast<int>(std::clamp<long long>(right, INT32_MIN, INT32_MAX)));
    m_extentBottom = std::max(m_extentBottom, static_cast<int>(std::clamp<long long>(bottom, INT32_MIN, INT32_MAX)));
    return 1;
}

int Ze_Context::SubFormInfoFilter(const Ze_NamedStrList& in, Ze_NamedStrList& out) {
    static constexpr const char16_t* kGeometry[] = {u"left", u"top", u"right", u"bottom", u"width", u"height"};
    for (int i = 0; i < in.Count(); ++i) {
        const Ze_WString& name = in.Id(i);
        const bool geometry = std::any_of(std::begin(kGeometry), std::end(kGeometry),
                                          [&name](const char16_t* g) { return name.CompareNoCase(g) == 0; });
        if (!geometry)
            out.AddStr(name, in.Str(i), 0);
    }
    return 1;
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

void* Ze_Context::GetDesignedHandle() {
    return nullptr;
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
