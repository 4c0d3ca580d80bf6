// The file object component: its tables, FileName, and the argument forms
// of its methods, each handed to the native part. What a call with an
// argument list of another length does is kept as forms rely on it: most
// such calls do nothing and succeed.
#include "com_file/com_file.h"

#include <iterator>

#include "com_file/com_file_native.h"
#include "ze_component_codes.h"
#include "ze_component_rows.h"

namespace {
// Answers a script's property and method calls by numeric id and hands the file work to the native
// part in m_native. FileName lives on this side in m_fileName, and the native part reads it back
// through its owner pointer, so setting a name closes the open file first. CallMethodById answers
// Close itself, turns away unknown ids, then sends calls that work on a path to CallOnPath and
// calls on the open file to CallWithNative. CreateNativeWindow has to run before a method can
// reach a file; until then the calls succeed without doing anything.
enum ComFilePropertyId : int { kFileName = 0 };
// CallMethodById accepts the unbroken range from kOpen to kWriteBinary. An id added as 13 would be
// answered as not handled until that upper bound is moved too.
enum ComFileMethodId : int {
    kOpen = 1,
    kClose = 2,
    kRead = 3,
    kWrite = 4,
    kIsExistFile = 5,
    kDelete = 6,
    kReName = 7,
    kMakeDir = 8,
    kGetLength = 9,
    kSeek = 10,
    kReadBinary = 11,
    kWriteBinary = 12,
};

constexpr tag_ZE_PROPINFO kProperties[] = {
    ze_rows::kId,     ze_rows::kLeft,
    ze_rows::kTop,    ze_rows::kRight,
    ze_rows::kBottom, ze_rows::kWidth,
    ze_rows::kHeight, {kFileName, u"FileName", -1, 0, 0, 9, u"", u"", 0, u"FILENAME Property"},
};

constexpr tag_ZE_DATAINFO kMethods[] = {
    {kOpen, u"Open", 1, 1, u"Open(strOpenFlag)"},
    {kClose, u"Close", 0, 1, u"Close()"},
    {kIsExistFile, u"IsExistFile", 1, 1, u"IsExistFile(strFileName)"},
    {kDelete, u"Delete", 1, 1, u"Delete(strFileName)"},
    {kSeek, u"Seek", 1, 1, u"Seek(nOffset, strOrigin)"},
    {kMakeDir, u"MakeDir", 1, 1, u"MakeDir(strPath)"},
    {kGetLength, u"GetLength", 1, 1, u"GetLength(strFileName)"},
    {kReName, u"ReName", 2, 1, u"ReName(strOldFileName,strNewFileName)"},
    {kRead, u"Read", 1, 1, u"Read(nReadSize)"},
    {kReadBinary, u"ReadBinary", 1, 1, u"ReadBinary(nReadSize)"},
    {kWrite, u"Write", 2, 1, u"Write(strWriteBuf,nWriteSize)"},
    {kWriteBinary, u"WriteBinary", 2, 1, u"WriteBinary(strWriteBuf,nWriteSize)"},
    ze_rows::kIsComposite,
};

// A null list gives -1 so that it stays distinct from an empty list, which gives 0. CallOnPath
// depends on this: IsExistFile and Delete fall back to FileName for -1 but do nothing for 0.
int CountOf(const Ze_VariantList* args) {
    return args != nullptr ? args->Count() : -1;
}

// Callers read a null result as "argument not given" and then choose their default or their error.
const Ze_Variant* ItemOf(const Ze_VariantList* args, int i) {
    return args != nullptr ? args->GetItem(i) : nullptr;
}

Ze_Result ArgumentCount() {
    return Ze_Result(ze_ErrArgumentCount);
}
}  // namespace

Ze_ComFile::Ze_ComFile() {
    InitComponentData(kProperties, static_cast<int>(std::size(kProperties)), kMethods,
                      static_cast<int>(std::size(kMethods)), nullptr, 0);
}

Ze_ComFile::~Ze_ComFile() = default;

// The guard is needed because FileName can be set before CreateNativeWindow has made the native
// part.
void Ze_ComFile::CloseFile() {
    if (m_native)
        m_native->Close();
}

Ze_Result Ze_ComFile::OnDefaultProperty() {
    // Open is refused while the name is empty, so without a name there is normally nothing to
    // close.
    if (!m_fileName.IsEmpty())
        CloseFile();
    m_fileName.Empty();
    return {};
}

Ze_Result Ze_ComFile::CreateNativeWindow(int, osl::HWND& window) {
    SetUseDefaultBind(0);
    (void)SetComponentStyle(ZE_COMSTYLE_NONVISUAL);
    // The native part keeps a plain pointer to this component and asks it for FileName, so it must
    // not outlive the component; m_native owning it ensures that.
    m_native = std::make_unique<Ze_ComFileWin32>(this);
    window = nullptr;
    return {};
}

Ze_Result Ze_ComFile::SetPropertyById(int id, const Ze_VariantList*, const Ze_Variant& value) {
    if (id != kFileName)
        return Ze_Result(-1);
    // The close comes before the new name is stored, and happens even if the name is the same. A
    // read without a size takes its length from FileName, so the open file and the name have to
    // belong together.
    CloseFile();
    m_fileName = value.ToString();
    return {};
}

Ze_Result Ze_ComFile::GetPropertyById(int id, const Ze_VariantList*, Ze_Variant& out) {
    if (id != kFileName)
        return Ze_Result(-1);
    out = Ze_Variant(m_fileName);
    return {};
}

Ze_Result Ze_ComFile::CallMethodById(int id, const Ze_VariantList* args, Ze_Variant* ret) {
    // Handled ahead of the checks below so that Close answers 1 even when there is no native part.
    // Its arguments are ignored.
    if (id == kClose) {
        const int closed = m_native ? m_native->Close() : 1;
        if (ret != nullptr)
            *ret = Ze_Variant(closed);
        return {};
    }
    if (id < kOpen || id > kWriteBinary)
        return Ze_Result(ze_ByIdNotHandled);
    Ze_Variant scratch;
    // The caller may pass no place for the answer; the scratch value lets both helpers write to a
    // reference without testing for null.
    Ze_Variant& answer = ret != nullptr ? *ret : scratch;
    // Without a native part each remaining method succeeds and leaves the answer alone, except
    // GetLength, which answers -1.
    if (!m_native) {
        if (id == kGetLength)
            answer = Ze_Variant(-1);
        return {};
    }
    if (id == kIsExistFile || id == kDelete || id == kGetLength || id == kMakeDir || id == kReName)
        return CallOnPath(id, args, answer);
    return CallWithNative(id, args, answer);
}

// The methods on the open file.
Ze_Result Ze_ComFile::CallWithNative(int id, const Ze_VariantList* args, Ze_Variant& ret) {
    const int count = CountOf(args);
    switch (id) {
    case kOpen: {
        if (args == nullptr)
            return {};
        // Only a list of exactly one argument supplies the mode. An empty list, or one with two or
        // more, opens with "r".
        const Ze_AString mode = count == 1 ? args->GetItemNN(0).ToAString(0) : Ze_AString("r");
        ret = Ze_Variant(m_fileName.IsEmpty() ? 0 : m_native->Open(mode));
        return {};
    }
    case kRead:
    case kReadBinary: {
        const Ze_Variant* size = ItemOf(args, 0);
        // A missing size becomes -1, which the native part takes as the whole length of the file
        // named by FileName.
        const int bytes = size != nullptr ? size->ToInteger() : -1;
        ret = id == kRead ? m_native->Read(bytes) : m_native->ReadBinary(bytes);
        return {};
    }
    case kWrite: {
        if (args == nullptr)
            return ArgumentCount();
        if (count != 1 && count != 2)
            return {};
        const Ze_Variant* data = args->GetItem(0);
        // With one argument the size is -1, meaning all of the text.
        int size = count == 2 ? args->GetItemNN(1).ToInteger() : -1;
        if (m_fileName.IsEmpty()) {
            ret = Ze_Variant(-1);
            return {};
        }
        // Size -1 writes the whole text: the native part measures it once
        // it is converted, so the text is not converted twice.
        ret = Ze_Variant(m_native->Write(data, size));
        return {};
    }
    case kWriteBinary: {
        if (args == nullptr)
            return ArgumentCount();
        // Unlike Write, a wrong count here is an error with a message naming the method, and the
        // size may not be left out.
        if (count != 2) {
            Ze_Result result;
            result.AddMsg(ze_ErrArgumentCount, u"WriteBinary", u"WriteBinary(buff,legnth)");
            return result;
        }
        ret = Ze_Variant(
            m_fileName.IsEmpty() ? -1 : m_native->WriteBinary(args->GetItem(0), args->GetItemNN(1).ToInteger()));
        return {};
    }
    case kSeek: {
        if (args == nullptr)
            return ArgumentCount();
        if (count != 1 && count != 2)
            return {};
        const int offset = args->GetItemNN(0).ToInteger();
        const Ze_WString origin = count == 2 ? args->GetItemNN(1).ToString() : Ze_WString(u"CURRENT");
        // The native part answers a position, and 0 is a valid one, so the test is against -1.
        // Seeking to offset 0 from "BEGIN" gives position 0 and the script gets 1.
        ret = Ze_Variant(m_native->Seek(offset, origin) != -1 ? 1 : 0);
        return {};
    }
    default: return {};
    }
}

// The methods that name a file or folder by path; most take FileName when
// no path is given.
Ze_Result Ze_ComFile::CallOnPath(int id, const Ze_VariantList* args, Ze_Variant& ret) {
    const int count = CountOf(args);
    const Ze_Variant* first = ItemOf(args, 0);
    switch (id) {
    case kIsExistFile:
    case kDelete: {
        // This leaves two cases: one argument, which is the path, and no list at all (-1), which
        // uses FileName.
        if (count > 1 || count == 0)
            return {};
        if (args == nullptr && m_fileName.IsEmpty())
            return ArgumentCount();
        const Ze_WString path = first != nullptr ? first->ToString() : m_fileName;
        ret = Ze_Variant(id == kIsExistFile ? m_native->IsExistFile(path) : m_native->Delete(path));
        return {};
    }
    case kGetLength: {
        // Here an empty list falls back to FileName as well, and arguments after the first are
        // ignored.
        if (first == nullptr && m_fileName.IsEmpty())
            return ArgumentCount();
        const Ze_WString path = first != nullptr ? first->ToString() : m_fileName;
        ret = Ze_Variant(static_cast<int>(m_native->GetLength(path)));
        return {};
    }
    case kMakeDir:
        // A folder has no fallback to FileName, so the path must be given.
        if (first == nullptr)
            return ArgumentCount();
        ret = Ze_Variant(m_native->MakeDir(first->ToString()));
        return {};
    case kReName: {
        if (args == nullptr)
            return ArgumentCount();
        if (count == 1 && m_fileName.IsEmpty())
            return ArgumentCount();
        if (count != 1 && count != 2)
            return {};
        const Ze_WString from = count == 2 ? args->GetItemNN(0).ToString() : m_fileName;
        // The new name is the last argument in both forms. With one argument, item 0 is the target
        // and FileName the source; with two, item 0 is the source and item 1 the target.
        const Ze_WString to = args->GetItemNN(count - 1).ToString();
        const int moved = m_native->ReName(from, to);
        // FileName follows a successful move, in the two-argument form too, and is assigned
        // directly, without the close that setting the property makes. A failed move leaves it as
        // it was.
        if (moved != 0)
            m_fileName = to;
        ret = Ze_Variant(moved);
        return {};
    }
    default: return {};
    }
}
