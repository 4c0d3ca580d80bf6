// The Contents of a dataset component: rows given as a Contents element
// (its colinfo and record children) or as the text of one. The last
// contents given are kept as a document and can be read back as text.
#include "ze_dataset_codes.h"
#include "ze_datasetcomp.h"

namespace {

constexpr const char16_t* kContentsTag = u"Contents";

bool IsContents(const Ze_DOMElement* element) {
    return element != nullptr && (element->type == ZE_DOM_ELEMENT || element->type == ZE_DOM_EMPTY_ELEMENT) &&
           element->tag.CompareNoCase(kContentsTag) == 0;
}

bool IsElement(const Ze_DOMElement& node) {
    return node.type == ZE_DOM_ELEMENT || node.type == ZE_DOM_EMPTY_ELEMENT;
}

// The first top-level element when it is Contents, else its first child
// when that is; null otherwise.
const Ze_DOMElement* FindContents(const Ze_XmlDOM& document) {
    for (int i = 0; i < document.Count(); ++i) {
        const Ze_DOMElement* top = document.GetItem(i);
        if (top == nullptr || !IsElement(*top))
            continue;
        if (IsContents(top))
            return top;
        const Ze_DOMElement* child = top->children.GetItem(0);
        return IsContents(child) ? child : nullptr;
    }
    return nullptr;
}

bool HasElement(const Ze_XmlDOM& document) {
    for (int i = 0; i < document.Count(); ++i)
        if (IsElement(document[i]))
            return true;
    return false;
}

}  // namespace

Ze_Result Ze_DatasetComp::SetContents(Ze_WString& text) {
    m_contents.Clear();
    Ze_Result result;
    const bool parsed = !text.IsEmpty() && m_contents.Load(static_cast<const char16_t*>(text), text.GetLength()) == 1;
    if (parsed && !HasElement(m_contents))
        return result;
    const Ze_DOMElement* contents = parsed ? FindContents(m_contents) : nullptr;
    if (contents == nullptr) {
        if (text.IsEmpty())
            return result;
        result.AddMsg(ze_ErrXmlUnparsed, text);
        result.AddMsg(ze_ErrContentsElement, GetID());
        return result;
    }
    m_data.ClearAll();
    result = LoadContentsElement(*contents);
    return result;
}

Ze_Result Ze_DatasetComp::SetContents(const Ze_DOMElement* element) {
    m_contents.Clear();
    Ze_Result result;
    if (element == nullptr)
        return result;
    (void)m_contents.Add(*element, nullptr);
    if (!IsContents(element)) {
        result.AddMsg(ze_ErrContentsElement, GetID());
        return result;
    }
    m_data.ClearAll();
    result = LoadContentsElement(*element) == 1 ? 0 : -1;
    return result;
}

Ze_Result Ze_DatasetComp::GetContents(Ze_WString& text) {
    Ze_Result result;
    text.Empty();
    if (m_contents.Save(text, ZE_XML_ENCODE, ZE_XML_PRETTY, 0) != 1)
        result.AddMsg(ze_ErrContentsText, GetID());
    return result;
}

Ze_Result Ze_DatasetComp::GetContents(Ze_Variant& value) {
    Ze_WString text;
    Ze_Result result = GetContents(text);
    value = text;
    return result;
}
