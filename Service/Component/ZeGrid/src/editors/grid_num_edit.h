// Ze_GridNumEdit: the number editor of the maskinteger and masknumber
// cells, a right-aligned "EDIT" control that shows "," between groups of
// three integer digits while the user types, and always detaches the
// input method while it has the focus.
#pragma once

#include "editors/grid_editor_child.h"
#include "ze_string.h"

class Ze_GridNumEdit : public Ze_GridEditorChild {
public:
    explicit Ze_GridNumEdit(Ze_GridEditor& host) : Ze_GridEditorChild(host) {}
    ~Ze_GridNumEdit() { Destroy(); }

    bool Create();
    // Shows a plain number text with its separators.
    void SetNumberText(const Ze_WString& text);
    // The text without separators.
    Ze_WString GetNumberText() const;

private:
    bool Keeps(osl::WPARAM key) const override;
    osl::LRESULT OnKeyDown(osl::WPARAM key, osl::LPARAM lParam) override;
    osl::LRESULT OnChar(osl::WPARAM ch, osl::LPARAM lParam) override;
    void OnFocusGained() override;
    void OnFocusLost() override;
    void Show(const std::u16string& text, int caret);

    Ze_GridImeDetach m_ime;
};
