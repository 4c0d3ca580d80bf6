// One transaction of ze_localtx: an application made in memory whose
// protocols are the local adapter (with the chosen adaptor and database)
// and the file adapter (serving the service definitions of the id's group
// from a folder), a container for the adapter to serve through, the call
// on the adapter's transport object, and the reply printed.
#pragma once

#include <cstdio>
#include <string>

#include "localtx_options.h"

class Ze_DatasetList;
class Ze_VariableList;

namespace ze_localtx {

// The application definition text of options (attribute values escaped).
std::string DefinitionText(const Options& options);

// Prints the reply: one "NAME=VALUE" line per variable, then per dataset a
// line "dataset ID rows=N" and one line per row with its cells joined by
// "|".
void PrintReply(std::FILE* out, const Ze_VariableList& variables, const Ze_DatasetList& datasets);

// Runs the transaction and prints its reply to out: 0, or 2 with a message
// in error when the application or the adapter cannot be made.
int RunTransaction(const Options& options, std::FILE* out, std::string& error);

}  // namespace ze_localtx
