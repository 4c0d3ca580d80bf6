// Ending a context's dataset components. A dataset's change or reply may
// be on the stack under a handler of the form above that runs a loop (a
// report the dataset gave reaches the window's form), so while a frame of
// the form is on the stack a dataset is withdrawn at once and freed only
// once the stack has unwound, as components are.
#pragma once

#include <memory>

class Ze_Context;
class Ze_DatasetComp;
class Ze_DatasetCompList;

// Ends one dataset of context, taken out of its list.
void Ze_EndDataset(Ze_Context& context, std::unique_ptr<Ze_DatasetComp> dataset);
// Ends every dataset of the list, which context owns: with no frame of the
// form on the stack the list is cleared in one call.
void Ze_EndDatasets(Ze_Context& context, Ze_DatasetCompList& datasets);
