// The empty container list's one out-of-line member, so that the class is
// exported from the library.
#include "ze_containerlist.h"

Ze_ContainerList::~Ze_ContainerList() = default;
