// The end of a popup with the form that opened it: the popup's unload
// waits for the opener's script and never outlives the opener.
#include <optional>

#include "osl/ui/styles.h"
#include "ze_context_ref.h"
#include "ze_platformdialog.h"
#include "ze_platformglobal.h"

// The kept end finds the popup again by its container: a popup whose window
// went meanwhile (with its owner's) is passed over.
void Ze_PlatformDialog::EndWithOpener() {
    if (m_openerEnded)
        return;
    m_openerEnded = true;
    // The popup leaves the opener's list now: its window may outlive the
    // opener (a handler of its own waits in a loop), whose list goes with it.
    if (m_ownerList != nullptr) {
        (void)m_ownerList->Remove(this);
        m_ownerList = nullptr;
    }
    Ze_Context* opener = m_container.GetParentContext();
    // With no script of the opener running, the popup hears its unload now,
    // with the opener's own, before whatever the opener's end makes way for
    // (a host's next sub-form) is asked for; its window is still freed from
    // the loop (EndWindow, under the opener's frame).
    if (m_modal == 1 || opener == nullptr || !opener->HasFramesOnStack()) {
        HearUnloadAndEnd();
        return;
    }
    (void)ShowWindow(osl::SW_HIDE);
    m_container.StopScript();
    StopRequests();
    opener->EndWhenUnwound([this, container = Ze_ContextRef(m_container)] {
        if (container.Get() != nullptr)
            HearUnloadAndEnd();
    });
}

// The popup may be gone when EndWindow returns: nothing of it is touched
// after that, and the frame on the opener ends last.
void Ze_PlatformDialog::HearUnloadAndEnd() {
    std::optional<Ze_Context::StackFrame> openerFrame;
    if (Ze_Context* opener = m_container.GetParentContext(); opener != nullptr)
        openerFrame.emplace(*opener);
    if (!m_unloadRunning) {
        m_container.ResumeScript();
        m_container.EndWithHolder();
    }
    m_container.StopScript();
    // The popups opened here end next (a Dialog's loop inside this one's
    // returns first), while they still reach the forms above this one.
    m_container.GetPopupList().CloseAll();
    m_container.SetParentCtx(nullptr);
    if (m_modal == 1)
        EndModal(osl::IDCANCEL);
    else
        EndWindow();
}
