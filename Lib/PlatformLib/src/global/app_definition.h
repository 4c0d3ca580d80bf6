// Ze_AppDefinition: one application definition read from its bytes, held
// apart from the running application. Reading has no effect on the
// application, the platform manager or the loaded libraries; only a
// definition that read whole is applied (Ze_PlatformGlobal::SetStream), so
// a damaged one never half-replaces the running one.
//
// The settings start as the running application's and the reader changes
// them attribute by attribute, because an attribute's effect depends on
// what is there already (Initurl is taken only while none is set, a later
// XMLFormat "true" does not undo an earlier "false"). The elements the
// application keeps afterwards (Container, Protocols, Menu, EXTAPIS) are
// copies, which share the parsed nodes and stay valid whatever becomes of
// the document.
#pragma once

#include "ze_appgroup.h"
#include "ze_domelement.h"
#include "ze_keptelement.h"
#include "ze_result.h"
#include "ze_string.h"
#include "ze_variable.h"

class Ze_Context;

// What the ConnectGroup attributes set: the application's own settings and
// the window settings of the platform manager.
struct Ze_AppSettings {
    Ze_WString initUrl;
    Ze_WString targetUrl;
    Ze_WString title;
    Ze_WString version;
    Ze_WString prefix;
    int xmlFormat = 1;
    unsigned int codePage = 0;
    Ze_WString aboutImage;
    Ze_WString aboutString;
    // Empty: the default font stays as it is.
    Ze_WString font;
    int aboutScroll = 0;
    int resize = 0;
    int statusBar = 1;
    int titleBar = 1;
};

// What reading needs of the application and the process.
struct Ze_AppDefinitionReadInfo {
    // The application's name: the argument of its failure messages.
    Ze_WString applicationName;
    // The container the new groups are made for, and the device key of
    // their image lists.
    Ze_Context* container = nullptr;
    Ze_WString deviceKey;
    // The application groups the running application has: a definition
    // without AppGroups keeps them.
    int currentAppGroups = 0;
};

struct Ze_AppDefinition {
    Ze_AppSettings settings;
    // The code page of the document (its declared encoding, else the
    // process code page): the process code page once applied.
    unsigned int documentCodePage = 0;
    // The server's error document in place of the definition.
    int serverErrorCode = 0;
    Ze_WString serverErrorText;
    // Where the document's markup went wrong ("line L, column C: what"),
    // when it did.
    Ze_WString syntaxError;

    // Added to the platform manager's shared variables and the
    // application's global variables.
    Ze_VariableList sharedVariables;
    Ze_VariableList globalVariables;
    // Replace the application's groups when appGroupsRead.
    bool appGroupsRead = false;
    Ze_AppGroupList appGroups;
    Ze_AppGroupList dataGroups;
    // Replaces the resource group when resourceRead.
    bool resourceRead = false;
    Ze_AppGroup resourceGroup;

    Ze_KeptElement protocols;
    Ze_KeptElement container;
    Ze_KeptElement menu;
    Ze_KeptElement extApis;
};

// Reads the bytes of a definition into definition, whose settings hold the
// running application's on entry. Success, or the failure as the running
// application reports it: 0x83b03001 with url for bytes that are no XML,
// 0x83b03026 for the server's error document (its code and text are also
// left in the definition), 0x83b03046 with url after the reason for a
// definition whose content cannot be used.
Ze_Result ReadAppDefinition(const char* data, int length, const Ze_WString& url, const Ze_AppDefinitionReadInfo& info,
                            Ze_AppDefinition& definition);

// "Script Xml Parsing ... " + url: the last error text of bytes that are no
// XML, for the program's message to the user.
Ze_WString DefinitionParseErrorText(const Ze_WString& url);
