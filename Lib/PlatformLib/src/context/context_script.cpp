// The script service of a context: the start sequence after a form was
// built (OnInit, #include scripts, datasets, global code, start events,
// OnLoadCompleted, OnActivate, the reports kept until the form ran,
// children before their parent's end), the close sequence in which the
// form may refuse.
#include <vector>

#include "ze_context.h"
#include "ze_context_codes.h"
#include "ze_context_ref.h"
#include "ze_platformglobal.h"

namespace {
// The close is refused unless the answer is empty, "TRUE" or "1".
bool AcceptsClose(const Ze_Variant& answer) {
    const Ze_WString text = answer.ToString();
    return text.IsEmpty() || text.CompareNoCase(u"TRUE") == 0 || text.CompareNoCase(u"1") == 0;
}

// The forms around a context whose script stopped (withdrawn, or closed
// itself) run again while it lives: a function of theirs that the
// context's unload handler calls runs in full. Their own handlers waiting
// lower on the stack stay stopped, since the halt is back before the stack
// unwinds to them. A form gone meanwhile is passed over.
class StoppedScriptsAround {
public:
    explicit StoppedScriptsAround(Ze_Context& context) {
        for (Ze_Context* around = context.GetParentContext(); around != nullptr; around = around->GetParentContext()) {
            if (!around->IsScriptStopped())
                continue;
            around->GetScript()->Resume();
            m_lifted.emplace_back(*around);
        }
    }
    ~StoppedScriptsAround() {
        for (const Ze_ContextRef& lifted : m_lifted) {
            if (Ze_Context* context = lifted.Get(); context != nullptr && context->IsScriptStopped())
                context->GetScript()->Halt();
        }
    }
    StoppedScriptsAround(const StoppedScriptsAround&) = delete;
    StoppedScriptsAround& operator=(const StoppedScriptsAround&) = delete;

private:
    std::vector<Ze_ContextRef> m_lifted;
};
}  // namespace

void Ze_Context::FireUnloadEvent(Ze_Variant& answer) {
    const StoppedScriptsAround around(*this);
    (void)FireFormEvent(ze_FormOnUnloadCompleted, nullptr, &answer);
}

Ze_Result Ze_Context::FireFormEvent(int eventId, Ze_VariantList* args, Ze_Variant* ret) {
    return m_form != nullptr ? m_form->FireEvent(eventId, args, ret) : Ze_Result();
}

Ze_Result Ze_Context::InitScriptServcie() {
    m_state = ZE_CONTEXT_INITIALISING;
    Ze_Result result;
    if (m_form == nullptr)
        return result;
    result = OnStateChanged(ZE_CONTEXT_INITIALISING);
    result = FireFormEvent(ze_FormOnInit);
    return result;
}

// The datasets load once every #include is in; the script starts once
// every dataset that holds the form up has reported its load.
Ze_Result Ze_Context::OnDownLoadCompleted() {
    if (m_state == ZE_CONTEXT_INITIALISING) {
        if (IsDownLoadCompleted() == 0)
            return {};
        m_state = ZE_CONTEXT_LOADING;
        m_dataStartDone = 0;
        (void)m_datasets.LoadAllData();
        m_dataStartDone = 1;
    } else if (m_state != ZE_CONTEXT_LOADING) {
        return {};
    }
    if (m_dataStartDone != 1 || m_formMade != 1 || m_datasets.IsLoadCompleted() == 0)
        return {};
    m_loadedAll = 1;
    if (m_hostedChild != 0 && m_form != nullptr)
        (void)m_form->OnDownLoadCompleted();
    return OnStartFormOnLoadScript();
}

Ze_Result Ze_Context::OnStartFormOnLoadScript() {
    Ze_Result result;
    if (m_loadedAll == 0)
        return result;
    Ze_Context* parent = GetParentContext();
    if (parent != nullptr && parent->IsParentsCanStartScript() == 0)
        return result;
    if (m_children.Count() > 0) {
        for (int i = 0; i < m_children.Count(); ++i) {
            if (m_children.GetSafeItem(i)->CanStartScript() == 0)
                return result;
        }
        RunGlobalCode();
        for (int i = 0; i < m_children.Count(); ++i)
            result = m_children.GetSafeItem(i)->OnStartFormOnLoadScript();
    }
    if (m_state != ZE_CONTEXT_RUNNING) {
        result = StartScriptServcie();
        if (parent != nullptr && parent->IsParentsCanStartScript() != 0)
            return parent->OnDownLoadCompleted();
    }
    return result;
}

int Ze_Context::CanStartScript() {
    if (m_form != nullptr && m_form->CheckCanStartScript() == 1)
        return m_form->CanStartScript();
    return m_loadedAll;
}

int Ze_Context::IsParentsCanStartScript() {
    for (Ze_Context* context = this; context != nullptr; context = context->GetParentContext()) {
        if (context->CanStartScript() == 0)
            return 0;
    }
    return 1;
}

Ze_Result Ze_Context::StartScriptServcie() {
    m_state = ZE_CONTEXT_RUNNING;
    RunGlobalCode();
    Ze_Result result = FireStartEventForComponent();
    if (m_form != nullptr) {
        (void)UpdateFormRect();
        result = OnStateChanged(ZE_CONTEXT_RUNNING);
        result = FireFormEvent(ze_FormOnLoadCompleted);
        result = FireFormEvent(ze_FormOnActivate);
    }
    DeliverKeptReports();
    return result;
}

// The datasets' start events, then the components'.
Ze_Result Ze_Context::FireStartEventForComponent() {
    Ze_Result result = m_datasets.FireReservedEvent();
    result = m_components.FireReservedEvent();
    return result;
}

// The form is asked first, since its answer decides. Once it agreed, the
// sub-forms inside it end, innermost first, while this form's script still
// runs their handlers; they cannot refuse (their host goes with it).
Ze_Result Ze_Context::EndScriptServcie() {
    Ze_Result result;
    CommitTypedInput();
    if (m_form == nullptr) {
        EndSubFormsInside();
        m_state = ZE_CONTEXT_CLOSING;
        return result;
    }
    result = FireFormEvent(ze_FormOnDeactivate);
    Ze_Variant answer;
    const bool owedBefore = m_unloadOwed;
    FireUnloadEvent(answer);
    // Withdrawn by its own unload handler (one that ended its host), it
    // has heard its unload just now and owes none.
    if (!owedBefore)
        m_unloadOwed = false;
    if (!AcceptsClose(answer))
        return Ze_Result(-1);
    EndSubFormsInside();
    result = OnStateChanged(ZE_CONTEXT_CLOSING);
    m_state = ZE_CONTEXT_CLOSING;
    return result;
}

// A child's handler may end, add or remove sub-forms, which moves the
// others in the list: each round looks for the first child not yet
// closing, so none is passed over and each hears its unload once.
void Ze_Context::EndSubFormsInside() {
    for (;;) {
        Ze_Context* child = nullptr;
        for (int i = 0; i < m_children.Count() && child == nullptr; ++i) {
            Ze_Context* candidate = m_children.GetSafeItem(i);
            if (candidate != nullptr && candidate->AwaitsUnload())
                child = candidate;
        }
        if (child == nullptr)
            return;
        child->EndUnasked();
    }
}

void Ze_Context::EndWithHolder() {
    CommitTypedInput();
    EndUnasked();
}

// A withdrawn form that owes its unload runs again for it.
void Ze_Context::EndUnasked() {
    if (m_unloadOwed) {
        m_unloadOwed = false;
        m_state = ZE_CONTEXT_RUNNING;
        ResumeScript();
    }
    EndSubFormsInside();
    if (m_form != nullptr && m_state == ZE_CONTEXT_RUNNING) {
        (void)FireFormEvent(ze_FormOnDeactivate);
        Ze_Variant ignored;
        FireUnloadEvent(ignored);
        m_unloadOwed = false;  // as in EndScriptServcie
        (void)OnStateChanged(ZE_CONTEXT_CLOSING);
    }
    m_state = ZE_CONTEXT_CLOSING;
}
