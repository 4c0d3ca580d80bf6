// Ending a context's dataset components. A dataset's change or reply may
// be on the stack under a handler of the form above that runs a loop (a
// report the dataset gave reaches the window's form), and the components
// ended with it may read it as they go, so a dataset is withdrawn at once
// and freed from the loop, as components are (Ze_Context::EndDataset).
#pragma once

#include <memory>

class Ze_Context;
class Ze_DatasetComp;
class Ze_DatasetCompList;

// Ends one dataset of context, taken out of its list.
void Ze_EndDataset(Ze_Context& context, std::unique_ptr<Ze_DatasetComp> dataset);
// Ends every dataset of the list, which context owns: when the whole form
// is being freed the list is cleared in one call.
void Ze_EndDatasets(Ze_Context& context, Ze_DatasetCompList& datasets);
