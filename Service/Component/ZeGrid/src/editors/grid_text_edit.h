// Ze_GridTextEdit: the text editor of a grid cell, an "EDIT" control that
// admits only the characters of the cell's edit kind (folding the case of
// letters where the kind says), keeps the cell's limit, leaves Up and Down
// to the grid and sets or detaches the input method while it has the
// focus.
#pragma once

#include "editors/grid_editor_child.h"

class Ze_GridTextEdit : public Ze_GridEditorChild {
public:
    explicit Ze_GridTextEdit(Ze_GridEditor& host) : Ze_GridEditorChild(host) {}
    ~Ze_GridTextEdit() { Destroy(); }

    bool Create();

private:
    bool Keeps(osl::WPARAM key) const override;
    osl::LRESULT OnKeyDown(osl::WPARAM key, osl::LPARAM lParam) override;
    osl::LRESULT OnChar(osl::WPARAM ch, osl::LPARAM lParam) override;
    void OnFocusGained() override;
    void OnFocusLost() override;
    osl::LRESULT OnOther(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;

    // The input method state put aside while the editor has the focus.
    Ze_GridImeDetach m_ime;
    bool m_modesSaved = false;
    osl::DWORD m_conversion = 0;
    osl::DWORD m_sentence = 0;
};
