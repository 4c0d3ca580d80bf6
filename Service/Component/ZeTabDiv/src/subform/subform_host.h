// Ze_SubFormHost: what the plug-in's sub-form hosts (the div, a tab page)
// share as components. The host owns its window object, which holds the
// child context of the sub-form (the context lives exactly as long as the
// window it was made for); the host is that context's form. The base gives
// the context accessors, hands the host's font on to the sub-form, builds
// the sub-form from the contents, swaps in new contents once the events
// that wrote them have returned, and frees the child context.
#pragma once

#include <cstddef>
#include <memory>

#include "subform/subform_contents.h"
#include "subform/subform_messages.h"
#include "ze_component_codes.h"
#include "ze_componentimpl.h"
#include "ze_context.h"
#include "ze_dataset_codes.h"

template <class Derived, class Window>
class Ze_SubFormHost : public Ze_ComponentImpl<Derived> {
public:
    Ze_Result InitComponent() override { return Ze_Component::InitComponent(); }
    Ze_Context* GetSelfContainer() override { return GetChildContext(); }
    // The sub-form takes the host's font.
    void ChangeFont() override {
        Ze_Component::ChangeFont();
        if (Ze_Context* child = GetChildContext(); child != nullptr && this->GetFontInfo() != nullptr)
            child->SetFont(*this->GetFontInfo());
    }

    // The sub-form stops with its host, whose end waits for the loop.
    // What the user typed in it is written first, while its handlers still
    // run. Then it stops, before the host hides: hiding moves the focus out
    // of the sub-form, whose controls tell of that (a dropped list closes
    // up), and no handler of it may run once its host is going.
    void Withdraw() override {
        if (Ze_Context* child = GetChildContext(); child != nullptr && !this->IsWithdrawn())
            child->CommitTypedInput();
        if (this->IsWithdrawn())
            return;
        if (Ze_Context* child = GetChildContext(); child != nullptr)
            child->Withdraw();
        // No reply of its own load reaches it while it waits to be freed.
        DropLoadInFlight();
        Ze_Component::Withdraw();
    }

    // The sub-form closed itself: it ends once its script has returned.
    void CloseSubForm() override {
        if (GetChildContext() != nullptr && SubFormWindowHandle() != nullptr)
            GetChildContext()->PostWhenIdle(SubFormWindowHandle(), WM_SUBFORM_CLOSE);
    }
    // Ends the sub-form that closed itself, as new contents would: its
    // script resumes for its unload, which may refuse and keep it.
    void ApplySubFormClose() {
        Ze_Context* child = GetChildContext();
        if (child == nullptr || !child->IsScriptStopped())
            return;
        child->ResumeScript();
        (void)EndSubForm();
        ResumeHolderStart();
    }

    // The child context's expression context; null without one.
    virtual Ze_ExprContext* GetChildExprContext() { return GetChildContext(); }
    Ze_Context* GetChildContext() const { return m_window != nullptr ? m_window->GetChildContext() : nullptr; }

    // Swaps in the sub-form of the contents written last, once no script of
    // the shown sub-form (or of the forms inside it) runs any more: the
    // shown sub-form is ended (it may refuse, which keeps it and its
    // contents), then the new one is built; a failed build is reported.
    void ApplyPendingContents() {
        if (Ze_SwapMustWait(GetChildContext(), SubFormWindowHandle(), WM_SUBFORM_CONTENTS))
            return;
        std::unique_ptr<Ze_XmlDOM> document = m_pendingContents.Take();
        if (document == nullptr)
            return;
        if (EndSubForm()) {
            this->ContentsDocument() = *document;
            Ze_Result result = BuildContents();
            if (result.GetLastCode() < 0)
                ReportSwapFailure(result);
        }
        ResumeHolderStart();
    }

    // The form holding the host looks again at the downloads it may still
    // wait for, once a swap or a new load has dropped the host's.
    void ResumeHolderStart() { Ze_ResumeHolderStart(LoadHolder()); }

    // Ends the shown sub-form to make way for new contents or a new load.
    // The host has one load at a time: one still under way is dropped
    // unbuilt. The shown sub-form is then asked to close (it may refuse:
    // false, and it stays), its script ends, everything started inside it
    // stops, and the host takes back the handlers of its own element, so
    // that nothing of the old sub-form answers the new one's events.
    bool EndSubForm() {
        if (GetChildContext() == nullptr)
            return true;
        DropLoadInFlight();
        if (!Ze_EndSubForm(GetChildContext(), *this))
            return false;
        this->RebindHandlers(m_ownAttributes);
        return true;
    }

protected:
    template <std::size_t Properties, std::size_t Methods, std::size_t Events>
    Ze_SubFormHost(const tag_ZE_PROPINFO (&properties)[Properties], const tag_ZE_DATAINFO (&methods)[Methods],
                   const tag_ZE_EVENTINFO (&events)[Events]) {
        this->InitComponentData(properties, static_cast<int>(Properties), methods, static_cast<int>(Methods), events,
                                static_cast<int>(Events));
    }

    // Builds the sub-form in the child context from the children of the
    // contents' first element; a failed build adds 0x83b01032 with the
    // host's id.
    Ze_Result BuildContents() {
        Ze_Context* child = GetChildContext();
        const Ze_DOMElement* wrapper = Ze_FirstContentsElement(this->GetContentsDocument());
        if (child == nullptr || wrapper == nullptr)
            return {};
        Ze_Result result = child->MakeForm(wrapper->children);
        if (result.GetLastCode() < 0)
            result.AddMsg(ze_ErrContentsElement, SubFormHostId());
        return result;
    }

    // The contents as XML text; text that cannot be written gives
    // 0x83b03053 with the host's id.
    Ze_Result ContentsText(Ze_WString& text) {
        return Ze_SubFormContentsText(this->GetContentsDocument(), SubFormHostId(), text);
    }

    // Replaces the contents by document and builds the sub-form. With a
    // sub-form shown the swap waits for the host window's next message:
    // the write may come from the sub-form's own events, whose components
    // must outlive them. A sub-form that refuses to close stays. Contents
    // written at run time take the place of the Url: the host forgets it,
    // so that a load it has yet to start finds none and writing the same
    // Url again loads it again.
    Ze_Result ReplaceContents(const Ze_XmlDOM& document) {
        if (GetChildContext() != nullptr && SubFormWindowHandle() != nullptr) {
            StopSubFormHeldElsewhere();
            ForgetUrl();
            if (m_pendingContents.Keep(document))
                m_window->RequestContents();
            return {};
        }
        if (!EndSubForm())
            return {};
        this->ContentsDocument() = document;
        return BuildContents();
    }

    // Parses text into a document of its own first, so that text that does
    // not parse leaves the shown sub-form and the contents as they were;
    // then replaces the contents by it.
    Ze_Result ReplaceContentsText(const Ze_WString& text) {
        Ze_XmlDOM parsed(1, 1, 0);
        Ze_Result result = Ze_ParseSubFormContents(text, SubFormHostId(), parsed);
        if (result.GetLastCode() < 0)
            return result;
        return ReplaceContents(parsed);
    }

    // The id the host's messages name.
    virtual Ze_WString SubFormHostId() = 0;
    // The host window's handle; null before it is made.
    virtual osl::HWND SubFormWindowHandle() const = 0;
    // A swap whose build failed.
    virtual void ReportSwapFailure(Ze_Result& result) = 0;

    // Contents written as a value: its text goes to SetContents.
    Ze_Result WriteContents(const Ze_Variant& value) {
        Ze_WString text = value.ToString();
        return this->SetContents(text);
    }
    // Contents read as a value: the text GetContents writes.
    Ze_Variant ContentsValue() {
        Ze_WString text;
        (void)this->GetContents(text);
        return Ze_Variant(text);
    }

    // Keeps the attributes of the host's own element (its handlers among
    // them), which every sub-form's end restores.
    void KeepOwnAttributes() { m_ownAttributes = this->GetArgList(); }
    // Drops the host's load still under way, if any.
    virtual void DropLoadInFlight() = 0;
    // The context the host's downloads are requested from; null for none.
    virtual Ze_Context* LoadHolder() const = 0;
    // Clears the host's Url.
    virtual void ForgetUrl() = 0;
    // A Url written comes after any contents written before it, whose swap
    // is dropped: the last write wins.
    void DropPendingContents() { m_pendingContents.Drop(); }
    // Contents or a Url written end the shown sub-form (see
    // Ze_StopSubFormHeldElsewhere).
    void StopSubFormHeldElsewhere() { Ze_StopSubFormHeldElsewhere(GetChildContext()); }

    // Frees the child context through the holding context, after the
    // requests made inside it have ended (unless the holding context is
    // being freed itself, and with it the whole form).
    void ReleaseChildContext() {
        Ze_Context* child = GetChildContext();
        if (child == nullptr)
            return;
        if (Ze_Context* holder = this->GetContext(); holder != nullptr) {
            if (!holder->IsBeingFreed()) {
                DropLoadInFlight();
                child->EndRequests();
            }
            (void)holder->DestroyChildContext(child);
        }
        m_window->SetChildContext(nullptr);
    }

    std::unique_ptr<Window> m_window;
    // Contents written while a sub-form is shown, waiting for the swap.
    Ze_PendingContents m_pendingContents;
    // The attributes of the host's own element.
    Ze_NamedStrList m_ownAttributes;
};
