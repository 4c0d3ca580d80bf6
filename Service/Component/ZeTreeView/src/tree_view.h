// Ze_TreeView: the tree view component ("PLATFORMCOMPONENT" of
// ZeTreeViewU). Each row of the bound dataset is one item: its text from
// one column, its depth from a level column, its image from a column or a
// fixed index. The tree is built again whenever the dataset loads, gains
// or loses rows or changes a column that shapes it; the selected item and
// the dataset's current row follow each other. The native part
// (Ze_TreeViewWin32) turns the user's taps, keys and expansions into
// events and row moves.
#pragma once

#include <memory>

#include "tree_window.h"
#include "ze_componentimpl.h"

class Ze_DatasetComp;

class Ze_TreeView : public Ze_ComponentImpl<Ze_TreeView> {
public:
    Ze_TreeView();
    ~Ze_TreeView() override;

    // The template's creation, keeping a failure of the first build (which
    // the template drops once a window exists).
    Ze_Result CreateComponent(const char16_t* id, const Ze_NamedStrList* attrs, const Ze_DOMElement* element,
                              int controlId, int designTime) override;
    Ze_Result Redraw(int on) override;
    Ze_Result OnDefaultProperty() override;
    Ze_Result GetDefaultBorderValue(Ze_WString& border) override;
    Ze_Result CreateNativeWindow(int controlId, osl::HWND& window) override;
    Ze_Result DestroyNativeWindow() override;
    Ze_Result OnBeforeInit() override;
    Ze_Result SetPropertyById(int id, const Ze_VariantList* args, const Ze_Variant& value) override;
    Ze_Result GetPropertyById(int id, const Ze_VariantList* args, Ze_Variant& out) override;

    Ze_Result OnLoadCompleted(const char16_t* datasetId, int errorCode, const char16_t* errorMessage,
                              int reason) override;
    Ze_Result OnFail(const char16_t* datasetId, int errorCode, const char16_t* errorMessage) override;
    Ze_Result OnColumnChanged(const char16_t* datasetId, const char16_t* columnId, const Ze_Variant* oldValue,
                              const Ze_Variant* newValue, int row) override;
    Ze_Result OnRowPosChanged(const char16_t* datasetId, int oldRow, int newRow) override;
    Ze_Result OnRowInserted(const char16_t* datasetId, int row, int count) override;
    Ze_Result OnRowDeleted(const char16_t* datasetId, int row, int count) override;

    // Builds the items from the bound dataset (tree_view_build.cpp).
    Ze_Result Build();
    // The build of a tree being made: while its form is still being made
    // over a dataset of that form that loads when the form starts, only
    // the checks of the build run now (a missing dataset or column is
    // reported at once) and the items come with that load.
    Ze_Result BuildOrAwaitLoad();
    // The bound dataset component, null when none has the id.
    Ze_DatasetComp* FindDataset() const;

    // ---- what the window reads and keeps in step
    const Ze_WString& TextColumn() const noexcept { return m_textColumn; }
    const Ze_WString& LevelColumn() const noexcept { return m_levelColumn; }
    const Ze_WString& ImageColumn() const noexcept { return m_imageColumn; }
    const Ze_WString& ExpandImageColumn() const noexcept { return m_expandImageColumn; }
    const Ze_WString& CollapseImageColumn() const noexcept { return m_collapseImageColumn; }
    int ImageIndex() const noexcept { return m_imageIndex; }
    int ExpandImageIndex() const noexcept { return m_expandImageIndex; }
    int CollapseImageIndex() const noexcept { return m_collapseImageIndex; }
    const Ze_WString& BindDataset() const noexcept { return m_bindDataset; }
    const Ze_WString& ImageId() const noexcept { return m_imageId; }
    int InnerImageCount() const noexcept { return m_innerImageCount; }
    int HasButtons() const noexcept { return m_hasButtons; }
    int HasLines() const noexcept { return m_hasLines; }
    int UsesBuiltInImages() const noexcept { return m_builtInImages; }
    int IsBuilt() const noexcept { return m_built; }
    int CurrentRow() const noexcept { return m_currentRow; }
    void SetCurrentRow(int row) noexcept { m_currentRow = row; }
    void SetFollow(int on) noexcept { m_follow = on; }
    Ze_TreeViewWindow* Window() const noexcept { return m_window.get(); }

private:
    // The bound dataset when it has rows to build from; null otherwise,
    // with a missing dataset or column added to `result`.
    Ze_DatasetComp* DatasetToBuild(Ze_Result& result) const;
    // Whether the bound dataset will report its load to the tree: the form
    // is still being made and the dataset is its own, loads at start and
    // tells its components.
    bool DatasetLoadsAtStart() const;
    // A column name write: stored when it differs, then a rebuild.
    Ze_Result WriteColumn(Ze_WString& field, const Ze_Variant& value);
    Ze_Result WriteIndex(int& field, const Ze_Variant& value);
    Ze_Result WriteBindDataset(const Ze_Variant& value);
    Ze_Result WriteImageId(const Ze_Variant& value);
    Ze_Result WriteInnerImageCount(const Ze_Variant& value);
    Ze_Result WriteColor(int id, const Ze_Variant& value);
    // The text evaluated as an expression at the bound dataset's current
    // row; empty when there is no such dataset or no result.
    Ze_WString EvaluateAtCurrentRow(const Ze_WString& text);
    void LoadImageListWhenReady();
    void ApplyColors();
    bool IsBoundTo(const char16_t* datasetId) const;

    Ze_WString m_textColumn;
    Ze_WString m_levelColumn;
    Ze_WString m_imageColumn;
    Ze_WString m_expandImageColumn;
    Ze_WString m_collapseImageColumn;
    int m_imageIndex = 2;
    int m_expandImageIndex = 1;
    int m_collapseImageIndex = 0;
    Ze_WString m_bindDataset;
    Ze_WString m_imageId;
    int m_currentRow = 0;
    int m_builtInImages = 0;
    int m_built = 0;
    // 1 from the creation of a tree that waits for its dataset's load
    // until the next build.
    int m_awaitingLoad = 0;
    int m_follow = 1;
    int m_innerImageCount = 0;
    int m_hasButtons = 1;
    int m_hasLines = 1;
    std::unique_ptr<Ze_TreeViewWindow> m_window;
    Ze_Result m_creationFailure;
    int m_expand = 1;
    int m_useImage = 1;
};
