// What the plug-in's sub-form hosts (the div, the tab and its pages) share
// about their contents: parsing written text into a fresh document, so that
// text that does not parse leaves what is shown; ending a shown sub-form;
// and holding contents written (or a load asked for) while a sub-form is
// shown until the event that asked has returned, so that a sub-form's own
// button may rewrite or reload its host without being destroyed under its
// handler.
#pragma once

#include <memory>

#include "osl/types.h"
#include "ze_result.h"
#include "ze_string.h"
#include "ze_xmldom.h"

class Ze_Component;
class Ze_Context;

// Parses text into document (emptied first). Text that does not parse:
// 0x83b03001 with the text, then 0x83b01032 with the host's id.
Ze_Result Ze_ParseSubFormContents(const Ze_WString& text, const Ze_WString& hostId, Ze_XmlDOM& document);

// The contents as XML text into text (emptied first); contents that cannot
// be written give 0x83b03053 with hostId.
Ze_Result Ze_SubFormContentsText(const Ze_XmlDOM& contents, const Ze_WString& hostId, Ze_WString& text);

// The first element node of a node list, past declarations and comments.
const Ze_DOMElement* Ze_FirstContentsElement(const Ze_DOMElemList& nodes);

// Ends the script of the sub-form shown in child, then empties child, which
// stops and frees every request made inside it (in the contexts inside it
// too); false, with nothing changed, when the sub-form refuses to close.
// False too, with child left to its host's end, when the sub-form's unload
// handlers ended host (or a form around it). True for no child.
bool Ze_EndSubForm(Ze_Context* child, const Ze_Component& host);

// Contents or a Url written end the sub-form shown in child. Its script
// waiting under a message loop while another form's script wrote them stops
// at its next statement once the loop returns, as after its own Close; it
// runs again for its unload (Ze_EndSubForm). Nothing for no child.
void Ze_StopSubFormHeldElsewhere(Ze_Context* child);

// A form that may still wait, before it starts, for its downloads, among
// them a host's that a swap, a new load or pages rewritten have just
// dropped: it looks again whether everything it waits for is in. Past that
// wait the downloads no longer hold it, and nothing is asked. Nothing for
// no holder.
void Ze_ResumeHolderStart(Ze_Context* holder);

// True while script of the sub-form context (or of a form inside it) runs:
// its handler or callback that wrote the contents or the Url may still be
// inside a message box's loop. The swap or load must wait, and message is
// posted to window again once that script has returned; the popups the
// sub-form opened end meanwhile, so that a Dialog's loop under that script
// returns. Script of the enclosing forms does not hold it: a form that
// writes a div's Url and pumps messages sees the sub-form arrive.
bool Ze_SwapMustWait(Ze_Context* subForm, osl::HWND window, osl::UINT message);

// Contents waiting for their swap. Only the last write before the swap
// counts, and one posted request serves every write before it.
class Ze_PendingContents {
public:
    // Keeps a copy of document; true when no swap was requested yet, so
    // that the caller must request one.
    bool Keep(const Ze_XmlDOM& document);
    // The contents to swap in, handed over; null when none wait.
    std::unique_ptr<Ze_XmlDOM> Take() noexcept { return std::move(m_document); }
    void Drop() noexcept { m_document.reset(); }
    bool IsWaiting() const noexcept { return m_document != nullptr; }

private:
    std::unique_ptr<Ze_XmlDOM> m_document;
};
