// The tree view component: its tables, defaults, property writes and
// reads, and the dataset events that rebuild the tree or move its
// selection.
#include "tree_view.h"

#include <iterator>

#include "control_text.h"
#include "control_values.h"
#include "ze_component_codes.h"
#include "ze_component_rows.h"
#include "ze_context.h"
#include "ze_dataset.h"
#include "ze_datasetcomp.h"
#include "ze_exprcontext.h"

namespace {
// Connects the component's property ids and dataset events to its stored state and its native
// window. SetPropertyById() hands a write to a helper that stores the value and, once IsInit() is
// 0, rebuilds the tree, reloads the images or updates the window; while IsInit() is nonzero the
// value is mostly just stored. Dataset events first pass IsBoundTo(), then either run Build() or
// move the selection. Build() is the one place where items are made, and m_window may be null at
// any of these points, so code that uses it checks first.
enum TreePropertyId : int {
    kTextColumn = 2,
    kLevelColumn = 3,
    kImageColumn = 4,
    kExpandImageColumn = 5,
    kHasButtons = 6,
    kHasLines = 7,
    kExpand = 10,
    kImageId = 14,
    kInnerImageCount = 19,
    kUseImage = 20,
    kCollapseImageColumn = 21,
    kImageIndex = 22,
    kExpandImageIndex = 23,
    kCollapseImageIndex = 24,
};

// clang-format off
constexpr tag_ZE_PROPINFO kProperties[] = {
    ze_rows::kId,
    ze_rows::kLeft,
    ze_rows::kTop,
    ze_rows::kRight,
    ze_rows::kBottom,
    ze_rows::kWidth,
    ze_rows::kHeight,
    ze_rows::kColor,
    ze_rows::kBkColor,
    ze_rows::kVisible,
    ze_rows::kEnable,
    ze_rows::kRedraw,
    ze_rows::kDisableBkColor,
    {ZE_PROP_BINDDATASET, u"BindDataset", -1, 0, 0, 11, u"", u"", 0, u"BINDDATASETID Property"},
    ze_rows::kFontName,
    ze_rows::kFontSize,
    ze_rows::kBorder,
    {kTextColumn, u"TEXTColumn", -1, 0, 0, 12, u"", u"", 0, u"TEXTCOLUMN Property"},
    {kLevelColumn, u"LevelColumn", -1, 0, 0, 12, u"", u"", 0, u"LEVELCOLUMN Property"},
    {kImageColumn, u"ImageColumn", -1, 0, 0, 12, u"", u"", 0, u"IMAGECOLUMN Property"},
    {kExpandImageColumn, u"ExpandImageColumn", -1, 0, 0, 12, u"", u"", 0, u"EXPANDIMAGECOLUMN Property"},
    {kCollapseImageColumn, u"CollapseImageColumn", -1, 0, 0, 12, u"", u"", 0, u"COLLAPSEIMAGECOLUMN Property"},
    {kImageIndex, u"ImageIndex", -1, 0, 0, 0, u"", u"", 0, u"IMAGEINDEX Property"},
    {kExpandImageIndex, u"ExpandImageIndex", -1, 0, 0, 0, u"", u"", 0, u"EXPANDIMAGEINDEX Property"},
    {kCollapseImageIndex, u"CollapseImageIndex", -1, 0, 0, 0, u"", u"", 0, u"COLLAPSEIMAGEINDEX Property"},
    {kExpand, u"Expand", -1, 0, 0, 2, u"", u"TRUE", 0, u"EXPAND Property"},
    {kImageId, u"ImageID", -1, 0, 0, 3, u"", u"", 0, u"IMAGEID Property"},
    {kInnerImageCount, u"InnerImageCount", -1, 0, 0, 0, u"", u"0", 0, u"INNERIMAGECOUNT Property"},
    ze_rows::kFont,
    ze_rows::kDisplayFontName,
    ze_rows::kDisplayFontSize,
    {kHasButtons, u"HasButtons", -1, 0, 0, 4, u"", u"", 0, u"HasButtons Property"},
    {kHasLines, u"HasLines", -1, 0, 0, 4, u"", u"", 0, u"HasLines Property"},
    ze_rows::kToolTipText,
    {kUseImage, u"UseImage", -1, 0, 0, 1, u"", u"", 0, u"UseImage Property"},
};

constexpr tag_ZE_DATAINFO kMethods[] = {
    ze_rows::kSetFocus,
    ze_rows::kMoveWindow,
    ze_rows::kSetFont,
    ze_rows::kIsComposite,
};

constexpr tag_ZE_EVENTINFO kEvents[] = {
    {ZE_EVENT_ONCLICK, u"OnClick", -1, 0, 0, u"OnClick(obj,nOldRow,nNewRow)"},
    {ZE_EVENT_ONDBLCLICK, u"OnDblClick", -1, 0, 0, u"OnDblClick(obj,nRow)"},
    ze_rows::kOnFocus,
    ze_rows::kOnKillFocus,
    {ZE_EVENT_ONEXPAND, u"OnExpand", -1, 0, 0, u"OnExpand(obj,strText,nLevel,nImage,nExpandImage,nCollapseImage)"},
    ze_rows::kOnKeyDown,
    {ZE_EVENT_ONRBUTTONDOWN, u"OnRButtonDown", -1, 0, 0, u"OnRButtonDown(obj,nPosX,nPosY,nRow)"},
    ze_rows::kOnMouseOver,
    ze_rows::kOnMouseOut,
};
// clang-format on

Ze_WString TextOf(const Ze_Variant& value) {
    return value.ToString();
}
}  // namespace

Ze_TreeView::Ze_TreeView() {
    // The counts come from the arrays, so a row added to a table needs no change here.
    InitComponentData(kProperties, static_cast<int>(std::size(kProperties)), kMethods,
                      static_cast<int>(std::size(kMethods)), kEvents, static_cast<int>(std::size(kEvents)));
}

Ze_TreeView::~Ze_TreeView() = default;

Ze_Result Ze_TreeView::Redraw(int on) {
    // While the redraw property is off, a call changes nothing in the window; Build() likewise
    // leaves painting off at its end in that state.
    if (IsInit() == 0 && GetRedraw() != 0 && m_window != nullptr)
        m_window->SetRedraw(on);
    return {};
}

// Puts the flags, image indexes and binding back to the values a new component starts with. The
// indexes 2, 1 and 0 match the built-in pictures: document, open folder, closed folder.
Ze_Result Ze_TreeView::OnDefaultProperty() {
    // The binding is removed while m_bindDataset still holds the id that names it; its result is
    // dropped because a reset goes on regardless.
    if (!m_bindDataset.IsEmpty() && GetContext() != nullptr)
        (void)DeleteBind(m_bindDataset, nullptr, nullptr);
    m_bindDataset.Empty();
    m_imageIndex = 2;
    m_expandImageIndex = 1;
    m_collapseImageIndex = 0;
    m_currentRow = 0;
    m_builtInImages = 0;
    m_follow = 1;
    m_innerImageCount = 0;
    m_hasButtons = 1;
    m_hasLines = 1;
    m_expand = 1;
    m_useImage = 1;
    m_built = 0;
    m_awaitingLoad = 0;
    SetBorder(Ze_Variant(u"FLAT"));
    return {};
}

Ze_Result Ze_TreeView::GetDefaultBorderValue(Ze_WString& border) {
    border = u"FLAT";
    return {};
}

Ze_DatasetComp* Ze_TreeView::FindDataset() const {
    Ze_Context* context = GetContext();
    if (context == nullptr || m_bindDataset.IsEmpty())
        return nullptr;
    return context->GetDatasetComp(m_bindDataset);
}

// Ids match without regard to case. An unbound tree matches no id, not even an empty one, so the
// event handlers ignore events until a dataset is set.
bool Ze_TreeView::IsBoundTo(const char16_t* datasetId) const {
    return datasetId != nullptr && !m_bindDataset.IsEmpty() && m_bindDataset.CompareNoCase(datasetId) == 0;
}

// Writing the name already held costs no rebuild. After initialisation the caller gets the result
// of Build(), so a name the dataset lacks can come back as an error, though the new name stays
// stored.
Ze_Result Ze_TreeView::WriteColumn(Ze_WString& field, const Ze_Variant& value) {
    const Ze_WString text = TextOf(value);
    if (ZeControlSameText(field, text))
        return {};
    field = text;
    return IsInit() != 0 ? Ze_Result() : Build();
}

// With the default image index 2, writing 2 does nothing, while writing 5 stores 5 and rebuilds
// once initialisation is over.
Ze_Result Ze_TreeView::WriteIndex(int& field, const Ze_Variant& value) {
    const int index = value.ToInteger();
    if (index == field)
        return {};
    field = index;
    return IsInit() != 0 ? Ze_Result() : Build();
}

Ze_Result Ze_TreeView::WriteBindDataset(const Ze_Variant& value) {
    const Ze_WString id = TextOf(value);
    // The same id in other letter case keeps the present binding and the tree. Two empty ids do
    // not stop here; they go on to Build().
    if (!m_bindDataset.IsEmpty() && !id.IsEmpty() && m_bindDataset.CompareNoCase(id) == 0)
        return {};
    // During initialisation only the id is kept; no binding is added or removed here.
    if (IsInit() != 0) {
        m_bindDataset = id;
        return {};
    }
    Ze_Result result;
    // Must come before the new id is stored, since the old id is what names the binding to remove.
    if (!m_bindDataset.IsEmpty())
        result = DeleteBind(m_bindDataset, nullptr, nullptr);
    m_bindDataset = id;
    if (!m_bindDataset.IsEmpty())
        result = AddBind(m_bindDataset, nullptr, nullptr);
    // Also runs for an empty id: Build() deletes the items before it looks for a dataset, so
    // clearing the property empties the tree.
    result = Build();
    return result;
}

// Evaluates the text with a row context over the bound dataset. Every way of having no value (no
// dataset, no context, empty text, a failed evaluation, an empty or null variant) gives an empty
// string, which the two callers take as a sign to keep the value as written.
Ze_WString Ze_TreeView::EvaluateAtCurrentRow(const Ze_WString& text) {
    Ze_DatasetComp* dataset = FindDataset();
    Ze_Context* context = GetContext();
    Ze_Dataset* data = dataset != nullptr ? dataset->GetExprDataset()->GetDataset() : nullptr;
    if (data == nullptr || context == nullptr || text.IsEmpty())
        return {};
    Ze_ExprContext rowContext(context, context->GetScript(), data);
    const int row = dataset->GetExprDataset()->GetRowPosition();
    // Places the expression on the dataset's current row, so column references in it read that
    // row.
    rowContext.SetRowPosition(row, row, 0, row);
    Ze_Expr expr(text);
    Ze_Variant value;
    if (context->Evaluate(expr, value, &rowContext).GetLastCode() < 0)
        return {};
    return value.vt == ZE_VT_EMPTY || value.vt == ZE_VT_NULL ? Ze_WString() : value.ToString();
}

// Both the image id and a positive count are needed, and they can be written in either order. Each
// writer calls this, and the load happens on the write that completes the pair.
void Ze_TreeView::LoadImageListWhenReady() {
    if (m_useImage != 0 && m_innerImageCount > 0 && !m_imageId.IsEmpty() && IsInit() == 0 && m_window != nullptr)
        m_window->LoadImageList();
}

Ze_Result Ze_TreeView::WriteImageId(const Ze_Variant& value) {
    Ze_WString text = TextOf(value);
    // The text may be an expression or a plain id; a non-empty result replaces it, otherwise the
    // text itself is the id.
    const Ze_WString evaluated = EvaluateAtCurrentRow(text);
    if (!evaluated.IsEmpty())
        text = evaluated;
    // An empty text leaves the stored id as it is, and an unchanged id does not load the images
    // again.
    if (text.IsEmpty() || ZeControlSameText(m_imageId, text))
        return {};
    m_imageId = text;
    LoadImageListWhenReady();
    return {};
}

Ze_Result Ze_TreeView::WriteInnerImageCount(const Ze_Variant& value) {
    int count = value.ToInteger();
    const Ze_WString evaluated = EvaluateAtCurrentRow(TextOf(value));
    // Only a positive result replaces the plain number: with 4 written, a result of 6 stores 6,
    // but a result of 0 keeps 4.
    if (!evaluated.IsEmpty() && Ze_Variant(evaluated).ToInteger() > 0)
        count = Ze_Variant(evaluated).ToInteger();
    m_innerImageCount = count;
    LoadImageListWhenReady();
    return {};
}

Ze_Result Ze_TreeView::WriteColor(int id, const Ze_Variant& value) {
    // The colour is read through the getter before and after the write, so two spellings of one
    // colour compare equal and cause no repaint.
    const int before = id == ZE_PROP_COLOR ? GetColor() : id == ZE_PROP_BKCOLOR ? GetBKColor() : GetDisableBKColor();
    if (id == ZE_PROP_COLOR)
        SetColor(value);
    else if (id == ZE_PROP_BKCOLOR)
        SetBKColor(value);
    else
        SetDisableBKColor(value);
    const int after = id == ZE_PROP_COLOR ? GetColor() : id == ZE_PROP_BKCOLOR ? GetBKColor() : GetDisableBKColor();
    // The disabled background is visible only while the component is disabled; otherwise it is
    // stored without touching the window.
    const bool shown = id != ZE_PROP_DISABLEBKCOLOR || GetEnable() == 0;
    if (after != before && IsInit() == 0 && GetRedraw() != 0 && shown)
        ApplyColors();
    return {};
}

// Pushes both colours at once, choosing the enabled or the disabled pair by the current enable
// state.
void Ze_TreeView::ApplyColors() {
    if (m_window == nullptr)
        return;
    const bool enabled = GetEnable() != 0;
    const int back = enabled ? GetRealBKColor() : GetRealDisableBKColor();
    const int text = enabled ? GetRealColor() : GetRealDisableColor();
    // -1 stands for no colour set: the background then becomes white and the text black.
    m_window->ApplyBackColor(back == -1 ? 0xFFFFFF : static_cast<osl::COLORREF>(back));
    m_window->ApplyTextColor(text == -1 ? 0 : static_cast<osl::COLORREF>(text));
}

// Ids without a case here, including common ones listed in kProperties such as the font rows,
// return a result of -1.
Ze_Result Ze_TreeView::SetPropertyById(int id, const Ze_VariantList*, const Ze_Variant& value) {
    switch (id) {
    case kTextColumn: return WriteColumn(m_textColumn, value);
    case kLevelColumn: return WriteColumn(m_levelColumn, value);
    case kImageColumn: return WriteColumn(m_imageColumn, value);
    case kExpandImageColumn: return WriteColumn(m_expandImageColumn, value);
    case kCollapseImageColumn: return WriteColumn(m_collapseImageColumn, value);
    case kImageIndex: return WriteIndex(m_imageIndex, value);
    case kExpandImageIndex: return WriteIndex(m_expandImageIndex, value);
    case kCollapseImageIndex: return WriteIndex(m_collapseImageIndex, value);
    case ZE_PROP_BINDDATASET: return WriteBindDataset(value);
    // Only stored: Build() reads it to open the items and pick the parents' image, so a write
    // shows at the next build.
    case kExpand: m_expand = ZeControlBoolText(value); return {};
    // Also only stored; Build() and LoadImageListWhenReady() consult it before loading images.
    case kUseImage: m_useImage = ZeControlBoolText(value); return {};
    case kHasButtons:
        m_hasButtons = ZeControlBoolText(value);
        // Buttons and lines are window settings, so they take effect at once without a rebuild.
        if (IsInit() == 0 && m_window != nullptr)
            m_window->SetHasButtons(m_hasButtons);
        return {};
    case kHasLines:
        m_hasLines = ZeControlBoolText(value);
        if (IsInit() == 0 && m_window != nullptr)
            m_window->SetHasLines(m_hasLines);
        return {};
    case kImageId: return WriteImageId(value);
    case kInnerImageCount: return WriteInnerImageCount(value);
    case ZE_PROP_COLOR:
    case ZE_PROP_BKCOLOR:
    case ZE_PROP_DISABLEBKCOLOR: return WriteColor(id, value);
    default: return Ze_Result(-1);
    }
}

// Returns the stored state without asking the window; an unknown id leaves `out` untouched and
// returns -1.
Ze_Result Ze_TreeView::GetPropertyById(int id, const Ze_VariantList*, Ze_Variant& out) {
    switch (id) {
    case kTextColumn: out = Ze_Variant(m_textColumn); break;
    case kLevelColumn: out = Ze_Variant(m_levelColumn); break;
    case kImageColumn: out = Ze_Variant(m_imageColumn); break;
    case kExpandImageColumn: out = Ze_Variant(m_expandImageColumn); break;
    case kCollapseImageColumn: out = Ze_Variant(m_collapseImageColumn); break;
    case kImageIndex: out = Ze_Variant(m_imageIndex); break;
    case kExpandImageIndex: out = Ze_Variant(m_expandImageIndex); break;
    case kCollapseImageIndex: out = Ze_Variant(m_collapseImageIndex); break;
    case ZE_PROP_BINDDATASET: out = Ze_Variant(m_bindDataset); break;
    // Reads back the evaluated id, not the expression it was written as; the image count below
    // behaves the same way.
    case kImageId: out = Ze_Variant(m_imageId); break;
    case kInnerImageCount: out = Ze_Variant(m_innerImageCount); break;
    case kExpand: out = Ze_Variant(m_expand); break;
    case kHasButtons: out = Ze_Variant(m_hasButtons); break;
    case kHasLines: out = Ze_Variant(m_hasLines); break;
    case kUseImage: out = Ze_Variant(m_useImage); break;
    default: return Ze_Result(-1);
    }
    return {};
}

// ---- dataset events

Ze_Result Ze_TreeView::OnLoadCompleted(const char16_t* datasetId, int, const char16_t*, int) {
    // The error code and reason play no part. Build() clears m_awaitingLoad, so this load also
    // ends the wait of a tree made with its form.
    return IsBoundTo(datasetId) ? Build() : Ze_Result();
}

// A failed load still leaves the rows the dataset held: a tree that waited
// for the load builds from them.
Ze_Result Ze_TreeView::OnFail(const char16_t* datasetId, int, const char16_t*) {
    // Once a build has run, m_awaitingLoad is 0 and a failed load leaves the present items alone.
    return IsBoundTo(datasetId) && m_awaitingLoad != 0 ? Build() : Ze_Result();
}

Ze_Result Ze_TreeView::OnColumnChanged(const char16_t* datasetId, const char16_t* columnId, const Ze_Variant* oldValue,
                                       const Ze_Variant* newValue, int) {
    // A write that leaves the value equal is dropped here, which saves a full rebuild.
    if (!IsBoundTo(datasetId) || oldValue == nullptr || newValue == nullptr || columnId == nullptr ||
        oldValue->Compare(*newValue) == 0)
        return {};
    // These are the four names DatasetToBuild() checks. Empty names are skipped, and a change in
    // another column leaves the tree as it is.
    for (const Ze_WString* column : {&m_textColumn, &m_levelColumn, &m_imageColumn, &m_expandImageColumn})
        if (!column->IsEmpty() && column->CompareNoCase(columnId) == 0)
            return Build();
    return {};
}

Ze_Result Ze_TreeView::OnRowPosChanged(const char16_t* datasetId, int oldRow, int newRow) {
    // A negative new row selects nothing, and after SetFollow(0) the selection stays put while the
    // dataset's row moves.
    if (IsBoundTo(datasetId) && newRow >= 0 && newRow != oldRow && m_follow != 0 && m_window != nullptr)
        m_window->SelectRow(newRow);
    return {};
}

Ze_Result Ze_TreeView::OnRowInserted(const char16_t* datasetId, int row, int) {
    // The whole tree is rebuilt because a row's parent depends on the row before it, and item n
    // must stay row n.
    return IsBoundTo(datasetId) && row >= 0 ? Build() : Ze_Result();
}

Ze_Result Ze_TreeView::OnRowDeleted(const char16_t* datasetId, int, int) {
    // Deleting the last remaining row also works through Build(): the items are removed first,
    // then the row count of 0 ends the build with an empty tree.
    return IsBoundTo(datasetId) ? Build() : Ze_Result();
}
