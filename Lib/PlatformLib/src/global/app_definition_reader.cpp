// Reading an application definition from its bytes into a Ze_AppDefinition:
// the XML document, the server's error document in its place, the
// ConnectGroup attributes in document order and the children of the first
// ConnectGroup that has any. Nothing outside the definition object changes.
#include "global/app_definition.h"

#include "ze_cachemng.h"
#include "ze_codepage.h"
#include "ze_context_codes.h"
#include "ze_imageitemlist.h"
#include "ze_platformglobal_codes.h"
#include "ze_xmldom.h"

namespace {

// Turns the bytes of a definition into settings, variables and groups in one pass over the
// top-level nodes. ReadAppDefinition parses, sorts out a server error document, then applies the
// attributes of each ConnectGroup until one has children, which ReadContent reads. Attributes come
// before content because the groups are built with the code page they may set. Failures are
// collected as messages in the result, and what was read up to then stays in the definition
// object.
bool IsNamed(const Ze_DOMElement& element, const char16_t* name) {
    return element.tag.CompareNoCase(name) == 0;
}

bool IsText(const Ze_WString& value, const char16_t* text) {
    return value.CompareNoCase(text) == 0;
}

// A present attribute's value; null when the element does not carry it.
const Ze_WString* FindAttribute(const Ze_DOMElement& element, const char16_t* name) {
    const int at = element.attrs.FindId(name);
    return at >= 0 ? &element.attrs.Str(at) : nullptr;
}

// Runs once for each ConnectGroup up to the first with children. The two addresses keep a value
// they already have, while title, version and the about texts are overwritten by each group.
void ApplyAttributes(const Ze_DOMElement& group, Ze_AppSettings& settings) {
    const Ze_NamedStrList& attrs = group.attrs;
    if (settings.initUrl.IsEmpty())
        settings.initUrl = attrs.Str(u"Initurl");
    if (settings.targetUrl.IsEmpty())
        settings.targetUrl = attrs.Str(u"Targeturl");
    settings.title = attrs.Str(u"Title");
    settings.version = attrs.Str(u"Version");
    settings.aboutImage = attrs.Str(u"AboutImage");
    settings.aboutString = attrs.Str(u"AboutString");
    if (!attrs.Str(u"Font").IsEmpty())
        settings.font = attrs.Str(u"Font");
    // Being present is what counts here, whatever the value says.
    settings.aboutScroll = FindAttribute(group, u"AboutScroll") != nullptr ? 1 : 0;
    // These four switches move one way: a value other than the one tested leaves the setting
    // alone. With resize at 1 from the running application, Resize="false" keeps it at 1.
    if (IsText(attrs.Str(u"XMLFormat"), u"false"))
        settings.xmlFormat = 0;
    if (IsText(attrs.Str(u"Resize"), u"true"))
        settings.resize = 1;
    if (IsText(attrs.Str(u"Statusbar"), u"false"))
        settings.statusBar = 0;
    if (IsText(attrs.Str(u"titlebar"), u"false"))
        settings.titleBar = 0;
    // Replaces the document's code page, which ReadAppDefinition has set before; without the
    // attribute that one stays.
    if (const Ze_WString* codePage = FindAttribute(group, u"CodePage"))
        settings.codePage = ze_findcodepageW(*codePage);

    Ze_WString prefix;
    Ze_WString rest;
    // A group id inside Initurl wins over the Prefix attribute and is cut off the address.
    if (Ze_AppGroup::SeperateAppGroupID(settings.initUrl, prefix, rest) != 0) {
        settings.prefix = prefix;
        settings.initUrl = rest;
    } else {
        settings.prefix = attrs.Str(u"Prefix");
    }
}

// A Var child goes to the list its Type names; "Global" only where the
// caller offers a group list of its own.
void AddVariables(const Ze_DOMElement& variables, Ze_AppDefinition& definition, Ze_VariableList* groupList) {
    const Ze_DOMElemList& children = variables.children;
    for (int i = 0; i < children.Count(); ++i) {
        const Ze_DOMElement* var = children.GetItem(i);
        if (var == nullptr || !IsNamed(*var, u"Var"))
            continue;
        const Ze_WString& type = var->attrs.Str(u"Type");
        // Share goes to the shared list in both cases. Without a group list everything else is
        // global; with one, a Var without Type or with an unknown Type belongs to the group.
        Ze_VariableList* target = &definition.globalVariables;
        if (IsText(type, u"Share"))
            target = &definition.sharedVariables;
        else if (groupList != nullptr && !IsText(type, u"Global"))
            target = groupList;
        (void)target->AddStr(var->attrs.Str(u"Id"), var->attrs.Str(u"Value"));
    }
}

void ReadGroups(const Ze_DOMElemList& children, const Ze_AppDefinitionReadInfo& info, Ze_AppDefinition& definition) {
    // Set before a group is found, so that an AppGroups element without any AppGroup counts as
    // zero groups in ReadContent and does not fall back on the running application's.
    definition.appGroupsRead = true;
    // A second AppGroups element replaces the groups of the first.
    definition.appGroups.Clear();
    for (int i = 0; i < children.Count(); ++i) {
        const Ze_DOMElement* child = children.GetItem(i);
        if (child == nullptr)
            continue;
        if (IsNamed(*child, u"AppGroup")) {
            auto group = std::make_unique<Ze_AppGroup>();
            group->Init(info.container);
            (void)group->SetAppGroup(definition.settings.codePage, child, info.deviceKey);
            const Ze_DOMElemList& parts = child->children;
            for (int p = 0; p < parts.Count(); ++p) {
                const Ze_DOMElement* part = parts.GetItem(p);
                if (part != nullptr && IsNamed(*part, u"Variables"))
                    AddVariables(*part, definition, group->GetVariableList());
            }
            // The move empties the local pointer, so the group's variables have to be added before
            // it.
            definition.appGroups.Add(std::move(group));
        } else if (IsNamed(*child, u"DataGroup")) {
            auto group = std::make_unique<Ze_AppGroup>();
            group->Init(info.container);
            (void)group->SetDataGroup(child);
            definition.dataGroups.Add(std::move(group));
        }
    }
}

// The children of the ConnectGroup that is read whole. Starts at -1: a
// definition without AppGroups or Protocols content is no definition.
Ze_Result ReadContent(const Ze_DOMElemList& children, const Ze_AppDefinitionReadInfo& info,
                      Ze_AppDefinition& definition) {
    // The -1 is a marker that the cases below set to 0. A definition with just Container and Menu
    // still has it at the end and fails.
    Ze_Result result(-1);
    if (children.Count() == 0) {
        result.AddMsg(ze_ErrFormEmpty, u"MakeCIMainInfo");
        return result;
    }
    for (int i = 0; i < children.Count(); ++i) {
        const Ze_DOMElement* child = children.GetItem(i);
        if (child == nullptr)
            continue;
        if (IsNamed(*child, u"Variables")) {
            AddVariables(*child, definition, nullptr);
        } else if (IsNamed(*child, u"AppGroups") && child->IsHaveChild()) {
            ReadGroups(child->children, info, definition);
            result = 0;
        } else if (IsNamed(*child, u"Protocols")) {
            // Kept even when empty, but an empty element does not make the definition valid.
            definition.protocols.Keep(*child);
            if (child->IsHaveChild())
                result = 0;
        } else if (IsNamed(*child, u"Container")) {
            definition.container.Keep(*child);
        } else if (IsNamed(*child, u"Menu")) {
            definition.menu.Keep(*child);
        } else if (IsNamed(*child, u"Resource")) {
            if (definition.resourceGroup.SetResGroup(child) == 0) {
                result.AddMsg(ze_ErrFormEmpty, u"MakeCIMainInfo");
                // Going on could let a later AppGroups or Protocols set the result back to 0 and
                // lose this failure.
                break;
            }
            definition.resourceRead = true;
        } else if (IsNamed(*child, u"EXTAPIS")) {
            definition.extApis.Keep(*child);
        }
    }
    // A definition with filled Protocols and no AppGroups passes when the application already has
    // 3 groups, and fails when it has 0.
    const int appGroups = definition.appGroupsRead ? definition.appGroups.Count() : info.currentAppGroups;
    if (appGroups == 0) {
        // The warning is added first so that the error is the last code, the one callers test.
        result.AddMsg(ze_WarnNoAppGroup);
        result.AddMsg(ze_ErrFormEmpty, info.applicationName);
    }
    // Not reached with -1 when the group check above has already added its error, so the message
    // is not given twice.
    if (result.GetLastCode() == -1)
        result.AddMsg(ze_ErrFormEmpty, info.applicationName);
    return result;
}

// The second top-level node (the first is the declaration) named "root".
bool IsServerErrorDocument(const Ze_XmlDOM& document) {
    const Ze_DOMElement* second = document.GetItem(1);
    return second != nullptr && IsNamed(*second, u"root");
}

}  // namespace

Ze_WString DefinitionParseErrorText(const Ze_WString& url) {
    // The line break puts the address at the start of the second line, in front of the sentence
    // asking the user to check the script.
    Ze_WString text(u"Script Xml Parsing에 오류가 발생했습니다.\n");
    text += url;
    text += u" Script가 정상인지 확인해주십시요.";
    return text;
}

Ze_Result ReadAppDefinition(const char* data, int length, const Ze_WString& url, const Ze_AppDefinitionReadInfo& info,
                            Ze_AppDefinition& definition) {
    Ze_Result result;
    Ze_XmlDOM document(1, 1, 0);
    // The order matters: null or empty data is turned away before the parser sees it.
    if (data == nullptr || length <= 0 || document.Load(data, length, 0) == 0) {
        result.AddMsg(ze_ErrFormEmpty, url);
        definition.syntaxError = document.GetSyntaxError();
        return result;
    }
    definition.documentCodePage = document.GetCodePage();
    // The server's error reply is XML too and gets through the parser, so it has to be told apart
    // before the ConnectGroup search.
    if (IsServerErrorDocument(document)) {
        const Ze_Buffer reply(reinterpret_cast<const unsigned char*>(data), length);
        (void)Ze_CacheMng::GetWebListnerError(reply, definition.serverErrorCode, definition.serverErrorText);
        // The address is appended in brackets: the text "Not found" for a.xml becomes "Not
        // found[a.xml]".
        definition.serverErrorText += u"[";
        definition.serverErrorText += url;
        definition.serverErrorText += u"]";
        result.AddMsg(ze_ErrWebServer, Ze_WString::FromInteger(definition.serverErrorCode), definition.serverErrorText);
        return result;
    }
    // Drops the running application's code page, so that a definition without a CodePage attribute
    // is read by its own encoding.
    definition.settings.codePage = definition.documentCodePage;
    for (int i = 0; i < document.Count(); ++i) {
        const Ze_DOMElement* group = document.GetItem(i);
        // The range test relies on the order of the node type constants and keeps out nodes that
        // are not elements, such as the declaration.
        if (group == nullptr || group->type < ZE_DOM_ELEMENT || group->type > ZE_DOM_EMPTY_ELEMENT ||
            !IsNamed(*group, u"ConnectGroup"))
            continue;
        ApplyAttributes(*group, definition.settings);
        if (group->IsHaveChild()) {
            result = ReadContent(group->children, info, definition);
            if (result.GetLastCode() != 0)
                result.AddMsg(ze_ErrDefinitionUnreadable, url);
            // Later ConnectGroups are not read, not even their attributes.
            break;
        }
    }
    return result;
}
