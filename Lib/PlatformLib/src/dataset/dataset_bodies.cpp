// The request bodies of a transaction. They follow the class library's
// whole-message writers (ZeXmlStreamSave, ZeBinStreamSave) block for block;
// the only difference is that each dataset takes the save type at its own
// index.
#include "ze_codepage.h"
#include "ze_datasetcomplist.h"
#include "ze_domelement.h"

namespace {

// Writes the variables and datasets of a transaction into one buffer, as an XML document or as a
// binary stream. Both writers empty the buffer first, put the variables before the datasets and
// return the length written; the XML writer returns -1 when a step fails. They treat a null
// dataset differently: XML leaves it out, while the binary form writes an empty dataset in its
// place.
Ze_DOMElement* AddNode(Ze_DOMElement& parent, int type, const char16_t* tag) {
    Ze_DOMElement node(parent.children.codePage);
    node.type = type;
    node.tag = tag;
    const int at = parent.children.Add(node, &parent);
    return at < 0 ? nullptr : parent.children.GetSafeItem(at);
}

// High byte first, whatever the machine's own order: 300 is written as 01 2C.
void PutU16BigEndian(Ze_Buffer& out, unsigned value) {
    const unsigned char bytes[2] = {static_cast<unsigned char>((value >> 8) & 0xFF),
                                    static_cast<unsigned char>(value & 0xFF)};
    out.Append(bytes, 2);
}

}  // namespace

int Ze_DatasetCompList::ZeXmlDatasetListSave(const Ze_VariableList& vars, Ze_DatasetList& datasets,
                                             Ze_IntList& saveTypes, Ze_Buffer& out, unsigned codePage,
                                             const char16_t* encodingName) {
    out.Empty();
    const unsigned used = codePage != 0 ? codePage : ZeGetLocaleCP();
    Ze_DOMElement document(used);
    Ze_DOMElement* declaration = AddNode(document, ZE_DOM_DECLARATION, u"xml");
    Ze_DOMElement* root = AddNode(document, ZE_DOM_ELEMENT, u"root");
    if (declaration == nullptr || root == nullptr)
        return -1;
    declaration->attrs.AddStr(Ze_WString(u"version"), Ze_WString(u"1.0"), ZE_NAMEDSTR_KEEP);
    // A name given by the caller wins; otherwise the name is looked up from the code page in use,
    // so it follows the locale when codePage is 0.
    declaration->attrs.AddStr(
        Ze_WString(u"encoding"),
        encodingName != nullptr ? Ze_WString(encodingName) : Ze_WString(ze_findcharset(used), -1, 0), ZE_NAMEDSTR_KEEP);
    // SaveXml makes root the holder of "params"; its name and type are set
    // again afterwards.
    if (vars.SaveXml(*root, ZE_XML_NO_DECLARATION) < 0)
        return -1;
    root->type = ZE_DOM_ELEMENT;
    root->tag = u"root";
    for (int i = 0; i < datasets.Count(); ++i) {
        const Ze_Dataset* dataset = datasets.GetSafeItem(i, 0);
        if (dataset != nullptr && dataset->SaveDataXml(*root, ZE_XML_NO_DECLARATION, saveTypes.GetItem(i)) < 0)
            return -1;
    }
    if (document.children.Save(out, ZE_XML_ENCODE, ZE_XML_PRETTY, 0) != 1)
        return -1;
    return static_cast<int>(out.GetLength());
}

int Ze_DatasetCompList::ZeBinDatasetListSave(const Ze_VariableList& vars, Ze_DatasetList& datasets,
                                             Ze_IntList& saveTypes, Ze_Buffer& out) {
    out.Empty();
    // The leading number is one more than the count of datasets: 3 datasets write 00 04. The mask
    // keeps it within two bytes.
    PutU16BigEndian(out, static_cast<unsigned>((datasets.Count() % 65536) + 1) & 0xFFFF);
    Ze_Buffer scratch;
    const int varBytes = vars.Save(scratch, 0);
    if (varBytes > 0)
        out.Append(static_cast<const unsigned char*>(scratch), varBytes);
    // Stands in for a null dataset, so that the stream still has one block for each index the
    // leading number counted.
    const Ze_Dataset empty;
    for (int i = 0; i < datasets.Count(); ++i) {
        // The scratch buffer is shared by all blocks and is emptied so that each append carries
        // this dataset alone.
        scratch.Empty();
        const Ze_Dataset* dataset = datasets.GetSafeItem(i, 0);
        (void)(dataset != nullptr ? dataset : &empty)->Save(scratch, saveTypes.GetItem(i));
        out.Append(static_cast<const unsigned char*>(scratch), scratch.GetLength());
    }
    return static_cast<int>(out.GetLength());
}
