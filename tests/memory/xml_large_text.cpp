// Peak memory of one large text read from bytes: an attribute value, a text
// node or a CDATA section of n bytes, loaded into a document, or given as
// the title attribute of a form that the program's container builds. The
// bytes, the decoded text and what keeps it must together stay within
// about three times the input.
//
//   memory_xml_large_text <attribute|text|cdata|form> <megabytes> <bound as multiple of the input>
#include <cstdlib>
#include <cstring>
#include <string>

#include "headless_form_host.h"
#include "peak_memory.h"
#include "ze_form.h"
#include "ze_xmldom.h"

namespace {

// A UTF-8 document whose one large text of n bytes sits where kind says.
std::string Document(const std::string& kind, std::size_t n) {
    std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Window>\n";
    std::string tail;
    if (kind == "attribute") {
        head += "<Item Value=\"";
        tail = "\"/>\n";
    } else if (kind == "text") {
        head += "<Item>";
        tail = "</Item>\n";
    } else if (kind == "cdata") {
        head += "<Item><![CDATA[";
        tail = "]]></Item>\n";
    } else {
        head += "<Form Id=\"main\" Status=\"";
        tail = "\"/>\n";
    }
    tail += "</Window>\n";
    std::string document;
    document.reserve(head.size() + n + tail.size());
    document += head;
    // Letters and digits in a cycle: no reference, no quote, no markup.
    for (std::size_t i = 0; i < n; ++i)
        document += static_cast<char>('a' + i % 26);
    document += tail;
    return document;
}

// The large text as the document keeps it, found again to prove the load.
std::size_t LoadedLength(const Ze_XmlDOM& document, const std::string& kind) {
    const Ze_DOMElement* item = document.FindTagRecurs(u"Item", 0);
    if (item == nullptr)
        return 0;
    if (kind == "attribute")
        return static_cast<std::size_t>(item->attrs.Str(u"Value").GetLength());
    const Ze_DOMElement* text = item->children.GetItem(0);
    return text == nullptr ? 0 : static_cast<std::size_t>(text->text.GetLength());
}

bool LoadDocument(const std::string& kind, std::size_t n, long& added) {
    const ze_memory_check::PeakAbove peak;
    const std::string bytes = Document(kind, n);
    Ze_XmlDOM document;
    if (document.Load(bytes.data(), static_cast<int>(bytes.size()), 0) != 1)
        return false;
    added = peak.Added();
    return LoadedLength(document, kind) == n;
}

// The host and its display are made before the peak is counted from.
bool LoadForm(std::size_t n, long& added) {
    HeadlessFormHost host(u"memory");
    const ze_memory_check::PeakAbove peak;
    const std::string bytes = Document("form", n);
    Ze_Win32Container& container = host.container;
    (void)container.SetFormStream(u"file://memory/form.xml", u"memory/form.xml", bytes.data(),
                                  static_cast<long>(bytes.size()));
    added = peak.Added();
    const auto* form = dynamic_cast<const Ze_Form*>(container.GetForm());
    Ze_Variant status;
    if (form != nullptr)
        form->GetStatus(status);
    const bool ok = static_cast<std::size_t>(status.ToString().GetLength()) == n;
    container.Clear();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    const std::string kind = argv[1];
    const std::size_t n = static_cast<std::size_t>(std::atof(argv[2]) * 1024 * 1024);
    const double bound = std::atof(argv[3]);
    long added = 0;
    const bool loaded = kind == "form" ? LoadForm(n, added) : LoadDocument(kind, n, added);
    if (!loaded) {
        std::printf("the %s of %zu bytes did not load\n", kind.c_str(), n);
        return 1;
    }
    const std::string what = "XML " + kind + " of " + std::string(argv[2]) + " MB";
    return ze_memory_check::WithinBound(what.c_str(), static_cast<double>(n), static_cast<double>(added),
                                        bound * static_cast<double>(n))
               ? 0
               : 1;
}
