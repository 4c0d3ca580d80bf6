// The XML message: a declaration, then "root" holding "params" (the
// variables) and one "dataset" element per dataset.
#include "ze_codepage.h"
#include "ze_domelement.h"
#include "ze_stream.h"
#include "ze_text.h"
#include "ze_xmldom.h"

namespace {

// Converts variables and datasets to and from an XML document with a declaration and a "root"
// element. Saving builds the whole tree first, with ZeXmlStreamBegin making the frame and the
// variables, then adds the datasets and writes the bytes. Loading parses the input, finds the code
// page and the root, then fills the variables before the datasets.
Ze_DOMElement* AddChild(Ze_DOMElement& parent, int type, const char16_t* tag) {
    Ze_DOMElement node(parent.children.codePage);
    node.type = type;
    node.tag = tag;
    const int at = parent.children.Add(node, &parent);
    return at < 0 ? nullptr : parent.children.GetSafeItem(at);
}

// Looks through the given list without going down into children. The first node of the right type
// wins, and case does not matter in the tag.
const Ze_DOMElement* TopLevel(const Ze_DOMElemList& list, int type, const char16_t* tag) {
    for (int i = 0; i < list.Count(); ++i)
        if (list[i].type == type && ze_stricmpW(list[i].tag, tag) == 0)
            return list.GetItem(i);
    return nullptr;
}

// Leaves the caller with two empty lists rather than half a message.
int Fail(Ze_VariableList& vars, Ze_DatasetList& datasets) {
    vars.Clear();
    datasets.Clear();
    return -1;
}

}  // namespace

Ze_DOMElement* ZeXmlStreamBegin(Ze_DOMElement& document, const Ze_VariableList& vars, const char16_t* encodingName) {
    const unsigned codePage = document.children.codePage;
    Ze_DOMElement* declaration = AddChild(document, ZE_DOM_DECLARATION, u"xml");
    Ze_DOMElement* root = AddChild(document, ZE_DOM_ELEMENT, u"root");
    if (declaration == nullptr || root == nullptr)
        return nullptr;
    declaration->attrs.AddStr(Ze_WString(u"version"), Ze_WString(u"1.0"), ZE_NAMEDSTR_KEEP);
    // Without a name from the caller, the declaration names the charset of the document's own code
    // page.
    declaration->attrs.AddStr(
        Ze_WString(u"encoding"),
        encodingName != nullptr ? Ze_WString(encodingName) : Ze_WString(ze_findcharset(codePage), -1, 0),
        ZE_NAMEDSTR_KEEP);
    // SaveXml makes root the holder of "params"; its name and type are set
    // again afterwards.
    if (vars.SaveXml(*root, ZE_XML_NO_DECLARATION) < 0)
        return nullptr;
    root->type = ZE_DOM_ELEMENT;
    root->tag = u"root";
    return root;
}

int ZeXmlStreamSave(const Ze_VariableList& vars, const Ze_DatasetList& datasets, Ze_Buffer& out, unsigned codePage,
                    const char16_t* encodingName, int mode) {
    out.Empty();
    Ze_DOMElement document(codePage != 0 ? codePage : ZeGetLocaleCP());
    Ze_DOMElement* root = ZeXmlStreamBegin(document, vars, encodingName);
    if (root == nullptr)
        return -1;
    for (int i = 0; i < datasets.Count(); ++i) {
        const Ze_Dataset* ds = datasets.GetItem(i);
        // A null entry is left out here, while the binary form writes an empty dataset for it.
        if (ds != nullptr && ds->SaveDataXml(*root, ZE_XML_NO_DECLARATION, mode) < 0)
            return -1;
    }
    document.children.Save(out, ZE_XML_ENCODE, ZE_XML_PRETTY, 0);
    return out.GetLength() > 0 ? static_cast<int>(out.GetLength()) : -1;
}

int ZeXmlStreamLoad(Ze_VariableList& vars, Ze_DatasetList& datasets, const Ze_Buffer& in, unsigned& codePage) {
    datasets.Clear();
    vars.Clear();
    Ze_XmlDOM document(1, 1, 0);
    if (in.GetLength() == 0 || !document.Load(static_cast<const char*>(in), static_cast<int>(in.GetLength()), 0))
        return Fail(vars, datasets);
    // Reached after a successful parse, so input that cannot be parsed leaves the caller's
    // codePage untouched. The locale's code page stands unless the declaration names an encoding.
    codePage = ZeGetLocaleCP();
    if (const Ze_DOMElement* declaration = TopLevel(document, ZE_DOM_DECLARATION, u"xml")) {
        const Ze_WString& name = declaration->attrs.Str(u"encoding");
        if (!name.IsEmpty())
            codePage = ze_findcodepageW(name);
    }
    const Ze_DOMElement* root = TopLevel(document, ZE_DOM_ELEMENT, u"root");
    if (root == nullptr || root->children.Count() == 0)
        return Fail(vars, datasets);
    if (const Ze_DOMElement* params = root->children.GetItem(u"params", 0))
        vars.LoadXml(*params, 1);
    for (int i = 0; i < root->children.Count(); ++i) {
        const Ze_DOMElement& child = root->children[i];
        // An element written as an empty tag still counts as a dataset; texts and comments between
        // the datasets are passed over.
        if (child.type != ZE_DOM_ELEMENT && child.type != ZE_DOM_EMPTY_ELEMENT)
            continue;
        if (ze_stricmpW(child.tag, u"dataset") != 0)
            continue;
        // A fresh dataset per element keeps one element's content out of the next. One that fails
        // to load or to be added drops the whole message, those already added included.
        Ze_Dataset scratch;
        if (scratch.LoadDataXml(child, ZE_DS_LOAD_CLEAR) < 0 || datasets.AddDataset(scratch.GetId(), &scratch) < 0)
            return Fail(vars, datasets);
    }
    return datasets.Count();
}
