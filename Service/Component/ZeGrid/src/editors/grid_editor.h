// Ze_GridEditor: the in-cell editor host of the grid window, a child
// window holding the text, combo and date editors. This form opens no
// editor yet: every operation answers "nothing open".
#pragma once

#include "osl/types.h"

class Ze_Grid;

class Ze_GridEditor {
public:
    explicit Ze_GridEditor(Ze_Grid& grid) : m_grid(grid) {}
    Ze_GridEditor(const Ze_GridEditor&) = delete;
    Ze_GridEditor& operator=(const Ze_GridEditor&) = delete;

    // Opens the editor of the body cell in row over the grid window.
    void BeginEdit(osl::HWND gridWindow, int row, int cell) {
        (void)gridWindow;
        (void)row;
        (void)cell;
    }
    // Writes the edited value back and hides the editor.
    void FinishEdit() {}
    int IsVisible() const { return 0; }
    // Reloads the open editor from the dataset.
    void Refresh() {}
    // Whether window is the host or one of its editors.
    bool OwnsWindow(osl::HWND window) const {
        (void)window;
        return false;
    }
    // The host window (null until first made) and its end.
    osl::HWND GetHandle() const { return nullptr; }
    void Destroy() {}
    Ze_Grid& Owner() const noexcept { return m_grid; }

private:
    Ze_Grid& m_grid;
};
