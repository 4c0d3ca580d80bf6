// Access to a context's dataset list. The list class comes with the
// whole-message streams; until its header is present a context sees no
// datasets by id.
#pragma once

#include "ze_dataset.h"
#include "ze_string.h"

class Ze_DatasetList;

// The dataset of that id in list (case-insensitive), made writable; null
// when absent or without a list.
Ze_Dataset* ZeFindListDataset(Ze_DatasetList* list, const Ze_WString& id);
