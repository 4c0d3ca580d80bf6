// The XML form of a variable list: <params> holding one <param id type>
// element per variable, its value as text.
#include <string>

#include "ze_codepage.h"
#include "ze_text.h"
#include "ze_variable.h"

namespace {

// Builds a bare node without attributes or children. SaveXml puts attributes on it before Add, but
// adds children only through the pointer fetched back from the list, so that the parent they are
// given is the stored element and not this local one.
Ze_DOMElement Element(int type, const char16_t* tag, unsigned int codePage) {
    Ze_DOMElement node(codePage);
    node.type = type;
    node.tag = tag;
    return node;
}

// The text of the first child when it is a text or a CDATA section.
Ze_WString ParamText(const Ze_DOMElement& param) {
    // Only the first child counts. A param without children, as saved for an empty variable, gives
    // an empty text, and so does one that starts with a nested element.
    const Ze_DOMElement* first = param.children.GetItem(0);
    if (first == nullptr || (first->type != ZE_DOM_TEXT && first->type != ZE_DOM_CDATA))
        return Ze_WString();
    return first->text;
}

// Only INTEGER and DECIMAL are turned back into numbers. Any other type name, known or not, keeps
// the text as a STRING: type DECIMAL with "2.5" loads as the number 2.5, while a DATE stays the
// text that was saved.
Ze_Variant ParamValue(const Ze_WString& type, const Ze_WString& text) {
    switch (Ze_Variant::_ZeNullVariant.GetTypeNo(type)) {
    case ZE_VT_INTEGER: return Ze_Variant(text.ToInteger());
    case ZE_VT_DECIMAL: return Ze_Variant(text.ToDouble());
    default: return Ze_Variant(text);
    }
}

void PutQuoted(std::u16string& out, const Ze_WString& text) {
    out += u'"';
    const Ze_WString encoded = text.EncodeXml();
    if (!encoded.IsEmpty())
        out.append(encoded, static_cast<std::size_t>(encoded.GetLength()));
    out += u'"';
}

}  // namespace

// Whatever parent held before is dropped. The result is the number of variables in the list, not
// the number of nodes written.
int Ze_VariableList::SaveXml(Ze_DOMElement& parent, int withDeclaration) const {
    parent.Clear();
    const unsigned int codePage = parent.children.GetCodePage();
    if (withDeclaration == 1) {
        Ze_DOMElement declaration = Element(ZE_DOM_DECLARATION, u"xml", codePage);
        declaration.attrs.AddStr(u"version", u"1.0", ZE_NAMEDSTR_KEEP);
        declaration.attrs.AddStr(u"encoding", Ze_WString(ze_findcharset(ZeGetLocaleCP()), -1, 1252), ZE_NAMEDSTR_KEEP);
        parent.children.Add(declaration, &parent);
    }
    const int at = parent.children.Add(
        Element(Count() == 0 ? ZE_DOM_EMPTY_ELEMENT : ZE_DOM_ELEMENT, u"params", codePage), &parent);
    Ze_DOMElement* params = parent.children.GetSafeItem(at);
    if (params == nullptr)
        return Count();
    for (int i = 0; i < Count(); ++i) {
        const Ze_Variable* variable = GetItem(i);
        if (variable == nullptr)
            continue;
        // Only the EMPTY tag gets the childless form. A NULL value also has the type name "null",
        // but it is written as a full element with an empty text child.
        const bool empty = variable->Var().vt == ZE_VT_EMPTY;
        Ze_DOMElement param = Element(empty ? ZE_DOM_EMPTY_ELEMENT : ZE_DOM_ELEMENT, u"param", codePage);
        param.attrs.AddStr(u"id", variable->Id(), ZE_NAMEDSTR_KEEP);
        param.attrs.AddStr(u"type", variable->Var().GetTypeString(), ZE_NAMEDSTR_KEEP);
        const int paramAt = params->children.Add(param, params);
        if (empty)
            continue;
        if (Ze_DOMElement* added = params->children.GetSafeItem(paramAt)) {
            Ze_DOMElement text = Element(ZE_DOM_TEXT, nullptr, codePage);
            text.text = variable->Var().ToString();
            added->children.Add(text, added);
        }
    }
    return Count();
}

// With clear at 0 the loaded variables are added to those already held, and the result counts
// both. The element passed must be the params element itself, since only its direct children are
// examined.
int Ze_VariableList::LoadXml(const Ze_DOMElement& element, int clear) {
    if (clear)
        Clear();
    for (int i = 0; i < element.children.Count(); ++i) {
        const Ze_DOMElement* param = element.children.GetItem(i);
        // Text nodes between the elements have no tag and are passed over; the tag name matches in
        // any case.
        if (param == nullptr || param->tag.IsEmpty() || ze_stricmpW(param->tag, u"param") != 0)
            continue;
        AddVariable(param->attrs.Str(u"id"), ParamValue(param->attrs.Str(u"type"), ParamText(*param)));
    }
    return Count();
}

int Ze_VariableList::SaveXml(Ze_Buffer& out, int, unsigned int codePage) const {
    // Ids, type names and values are entity-encoded so that any text reads
    // back as it was written.
    std::u16string text = u"<params>\n";
    for (int i = 0; i < Count(); ++i) {
        const Ze_Variable* variable = GetItem(i);
        if (variable == nullptr)
            continue;
        text += u"<param id=";
        PutQuoted(text, variable->Id());
        text += u" type=";
        PutQuoted(text, Ze_WString(variable->Var().GetTypeString()));
        text += u'>';
        const Ze_WString value = variable->Var().ToString().EncodeXml();
        if (!value.IsEmpty())
            text.append(value, static_cast<std::size_t>(value.GetLength()));
        text += u"</param>\n";
    }
    text += u"</params>\n";
    // The text is added behind what out already holds, so the returned length covers those earlier
    // bytes too.
    out.AppendStr(text.data(), static_cast<long>(text.size()), codePage);
    return static_cast<int>(out.GetLength());
}
