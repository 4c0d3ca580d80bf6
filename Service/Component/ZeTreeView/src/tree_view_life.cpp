// The tree view's native part over its life: made with the control and
// bound to its dataset, given its colours when Redraw comes back on, and
// unbound when the window goes.
#include "tree_view.h"
#include "tree_window_win32.h"
#include "ze_component_codes.h"
#include "ze_context_codes.h"

Ze_Result Ze_TreeView::CreateComponent(const char16_t* id, const Ze_NamedStrList* attrs, const Ze_DOMElement* element,
                                       int controlId, int designTime) {
    // CreateNativeWindow leaves its failure in this member. Clearing it first keeps a failure from
    // an earlier creation from being reported again.
    m_creationFailure.Clear();
    Ze_Result result = Ze_ComponentImpl::CreateComponent(id, attrs, element, controlId, designTime);
    // A failure the base reports itself keeps its own code and messages; the stored one only
    // replaces a result that is not negative.
    if (m_creationFailure.GetLastCode() < 0 && result.GetLastCode() >= 0) {
        result = m_creationFailure;
        result.AddMsg(ze_ErrCreateComponent, id != nullptr ? id : u"");
    }
    return result;
}

Ze_Result Ze_TreeView::CreateNativeWindow(int controlId, osl::HWND& window) {
    window = nullptr;
    SetUseDefaultBind(0);
    m_window = std::make_unique<Ze_TreeViewWin32>(this);
    window = m_window->Create(GetRect(), GetParentWnd(), controlId);
    Ze_Result result;
    // This result carries no error: the null handle in window is the only sign of failure the
    // caller gets here.
    if (window == nullptr)
        return result;
    // The bind comes before the items are built, and a failed bind ends the creation there. At
    // design time no bind is made.
    if (IsDesignTime() == 0 && !m_bindDataset.IsEmpty()) {
        result = AddBind(m_bindDataset, nullptr, nullptr);
        if (result.GetLastCode() < 0) {
            m_creationFailure = result;
            return result;
        }
    }
    if (GetEnable() != 0)
        ApplyColors();
    if (m_useImage != 0 && !m_imageId.IsEmpty() && m_innerImageCount > 0)
        m_window->LoadImageList();
    if (!m_bindDataset.IsEmpty()) {
        Ze_Result built = BuildOrAwaitLoad();
        // At design time a failed build is dropped, so the control still appears in the designer
        // with whatever it could build.
        if (IsDesignTime() == 0 && built.GetLastCode() < 0) {
            m_creationFailure = built;
            return built;
        }
    }
    return {};
}

Ze_Result Ze_TreeView::OnBeforeInit() {
    ApplyColors();
    if (m_window != nullptr)
        m_window->SetRedraw(1);
    return {};
}

Ze_Result Ze_TreeView::DestroyNativeWindow() {
    Ze_Result result;
    if (m_bindDataset.IsEmpty())
        return result;
    result = DeleteBind(m_bindDataset, nullptr, nullptr);
    if (result.GetLastCode() < 0)
        result.AddMsg(ze_ErrDestroyComponent, GetID());
    return result;
}
