// The property, method and event rows of the dataset component, and the
// ids its own code dispatches on.
#pragma once

#include "ze_component_tables.h"

namespace ze_dataset_comp {

enum PropertyId : int {
    kPropId = 2,
    kPropServerDatasetId = 4,
    kPropUrl = 5,
    kPropArgument = 6,
    kPropRow = 7,
    kPropCodePage = 10,
    kPropAuto = 12,
    kPropGroupKey = 13,
    kPropFireEvent = 58,
    kPropContents = 99929,
};

enum MethodId : int {
    kMethodLoad = 51,
    kMethodAppend = 66,
};

enum EventId : int {
    kEventOnLoadCompleted = 99908,
    kEventOnError = 99909,
    kEventCanColumnChange = 99910,
    kEventOnColumnChanged = 99911,
    kEventOnRowPosChanged = 99913,
    kEventOnRowInserted = 99914,
    kEventOnRowDeleting = 99915,
    kEventCanRowPosChange = 99917,
    kEventOnRowDeleted = 99920,
};

extern const tag_ZE_PROPINFO kProperties[];
extern const int kPropertyCount;
extern const tag_ZE_DATAINFO kMethods[];
extern const int kMethodCount;
extern const tag_ZE_EVENTINFO kEvents[];
extern const int kEventCount;

}  // namespace ze_dataset_comp
