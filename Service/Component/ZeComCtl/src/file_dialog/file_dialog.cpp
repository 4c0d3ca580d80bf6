// The file dialog component: its tables, its four texts and Open, which
// hands the chosen file back through the component's own properties.
#include "file_dialog/file_dialog.h"

#include <iterator>

#include "ze_component_rows.h"

namespace {
// Implements a component without a window that keeps four texts and runs a modal dialog on
// request. FieldOf maps a property id to its text for both reading and writing. Open creates a new
// runner, which is given this component, and waits for its result. A chosen file is written back
// through SetProperty under the property names, and a cancelled dialog leaves FileName and
// FilePath as they were.
enum FileDialogPropertyId : int { kType = 0, kFilter = 1, kFileName = 2, kFilePath = 3 };
enum FileDialogMethodId : int { kOpen = 1 };

// Pairs of label and pattern, each part closed by a bar. The Filter row below repeats the same
// text, so the two have to be changed together.
constexpr const char16_t* kDefaultFilter = u"All(*.*)|*.*|Text File(*.txt)|*.txt|";

constexpr tag_ZE_PROPINFO kProperties[] = {
    ze_rows::kId,
    ze_rows::kLeft,
    ze_rows::kTop,
    ze_rows::kRight,
    ze_rows::kBottom,
    ze_rows::kWidth,
    ze_rows::kHeight,
    {kType, u"Type", -1, 0, 0, 15, u"Open,Save,Dir", u"OPEN", 0, u"TYPE Property"},
    {kFilter, u"Filter", -1, 0, 0, 1, u"", u"All(*.*)|*.*|Text File(*.txt)|*.txt|", 0, u"FILTER Property"},
    {kFileName, u"FileName", -1, 0, 0, 9, u"", u"", 0, u"FILENAME Property"},
    {kFilePath, u"FilePath", -1, 0, 0, 8, u"", u"", 0, u"FILEPATH Property"},
};

constexpr tag_ZE_DATAINFO kMethods[] = {
    {kOpen, u"Open", 0, 1, u"Open(strPath)"},
    ze_rows::kIsComposite,
};
}  // namespace

Ze_FileDialog::Ze_FileDialog() {
    // The component has no events, hence the null table with a count of 0.
    InitComponentData(kProperties, static_cast<int>(std::size(kProperties)), kMethods,
                      static_cast<int>(std::size(kMethods)), nullptr, 0);
}

Ze_FileDialog::~Ze_FileDialog() = default;

Ze_Result Ze_FileDialog::OnDefaultProperty() {
    m_runner.reset();
    m_filter = kDefaultFilter;
    m_type = u"OPEN";
    m_fileName.Empty();
    m_filePath.Empty();
    return {};
}

// Succeeds with a null window on purpose: the non-visual style marks the component as one that has
// none.
Ze_Result Ze_FileDialog::CreateNativeWindow(int, osl::HWND& window) {
    SetUseDefaultBind(0);
    (void)SetComponentStyle(ZE_COMSTYLE_NONVISUAL);
    window = nullptr;
    return {};
}

// Returns the address of the member itself, so a write through it changes the component. Null
// means the id is not one of the four.
Ze_WString* Ze_FileDialog::FieldOf(int id) {
    switch (id) {
    case kType: return &m_type;
    case kFilter: return &m_filter;
    case kFileName: return &m_fileName;
    case kFilePath: return &m_filePath;
    default: return nullptr;
    }
}

Ze_Result Ze_FileDialog::SetPropertyById(int id, const Ze_VariantList*, const Ze_Variant& value) {
    Ze_WString* field = FieldOf(id);
    if (field == nullptr)
        return Ze_Result(-1);
    *field = value.ToString();
    return {};
}

Ze_Result Ze_FileDialog::GetPropertyById(int id, const Ze_VariantList*, Ze_Variant& out) {
    Ze_WString* field = FieldOf(id);
    if (field == nullptr)
        return Ze_Result(-1);
    out = Ze_Variant(*field);
    return {};
}

Ze_Result Ze_FileDialog::CallMethodById(int id, const Ze_VariantList* args, Ze_Variant* ret) {
    if (id != kOpen)
        return Ze_Result(ze_ByIdNotHandled);
    // The path is optional: without arguments the runner gets an empty string.
    const Ze_Variant* path = args != nullptr ? args->GetItem(0) : nullptr;
    // Replaces the runner of an earlier call, so no result of a previous dialog carries over.
    m_runner = std::make_unique<Ze_FileDialogWin32>(this);
    const int chosen = m_runner->Run(path != nullptr ? path->ToString() : Ze_WString());
    if (chosen == 1) {
        // The folder is cut at the last separator, so that a folder named
        // like the file cannot shorten it.
        const Ze_WString full = m_runner->GetFilePath();
        // For "\data\a.txt" the last separator is at 5 and the folder becomes "\data". With the
        // separator at 0, or none at all (-1), the folder is empty.
        const int last = full.ReverseFind(u'\\');
        (void)SetProperty(GetContainedContext(), u"FileName", nullptr, Ze_Variant(m_runner->GetFileName()));
        (void)SetProperty(GetContainedContext(), u"FilePath", nullptr, Ze_Variant(full.Left(last > 0 ? last : 0)));
    }
    // The caller may pass no place for the answer. Any result of the runner other than 1 is
    // reported as 0.
    if (ret != nullptr)
        *ret = Ze_Variant(chosen == 1 ? 1 : 0);
    return {};
}
