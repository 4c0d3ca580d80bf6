#include "subform/subform_contents.h"

#include "ze_component.h"
#include "ze_context.h"
#include "ze_dataset_codes.h"

Ze_Result Ze_ParseSubFormContents(const Ze_WString& text, const Ze_WString& hostId, Ze_XmlDOM& document) {
    document.Clear();
    if (document.Load(static_cast<const char16_t*>(text), text.GetLength()) != 0)
        return {};
    document.Clear();
    Ze_Result result;
    result.AddMsg(ze_ErrXmlUnparsed, text);
    return result.AddMsg(ze_ErrContentsElement, hostId);
}

Ze_Result Ze_SubFormContentsText(const Ze_XmlDOM& contents, const Ze_WString& hostId, Ze_WString& text) {
    text.Empty();
    if (contents.Save(text, ZE_XML_ENCODE, ZE_XML_PRETTY, 0) != 0)
        return {};
    Ze_Result result;
    return result.AddMsg(ze_ErrContentsText, hostId);
}

const Ze_DOMElement* Ze_FirstContentsElement(const Ze_DOMElemList& nodes) {
    for (int i = 0; i < nodes.Count(); ++i) {
        const Ze_DOMElement* node = nodes.GetItem(i);
        if (node != nullptr && (node->type == ZE_DOM_ELEMENT || node->type == ZE_DOM_EMPTY_ELEMENT))
            return node;
    }
    return nullptr;
}

bool Ze_EndSubForm(Ze_Context* child, const Ze_Component& host) {
    if (child == nullptr)
        return true;
    // A sub-form stopped while it waited hears its unload; a refused end
    // keeps it running.
    child->ResumeScriptsWithin();
    if (child->EndScriptServcie().GetLastCode() == -1)
        return false;
    // Its unload handlers (or the writes of its typed text) ended the host,
    // whose end waits for the stack and frees child with it: emptying child
    // now would release that end, and child, under this frame.
    if (host.IsWithdrawn())
        return false;
    child->Clear();
    return true;
}

void Ze_StopSubFormHeldElsewhere(Ze_Context* child) {
    if (child != nullptr && child->IsHeldUnderOtherScript())
        child->StopScriptsWithin();
}

void Ze_ResumeHolderStart(Ze_Context* holder) {
    if (holder != nullptr && holder->GetState() == ZE_CONTEXT_INITIALISING)
        (void)holder->OnDownLoadCompleted();
}

bool Ze_SwapMustWait(Ze_Context* subForm, osl::HWND window, osl::UINT message) {
    if (subForm == nullptr || !subForm->IsRunningEvent())
        return false;
    subForm->PostWhenIdle(window, message);
    // Its script may wait under the loop of a Dialog it opened, which ends
    // with the form: the loop returns and the script with it.
    subForm->EndPopupsWithin();
    return true;
}

bool Ze_PendingContents::Keep(const Ze_XmlDOM& document) {
    const bool requested = m_document != nullptr;
    m_document = std::make_unique<Ze_XmlDOM>(document);
    return !requested;
}
