// The entry points of the tree view plug-in: one tree view per "PLATFORMCOMPONENT".
#include "tree_view.h"
#include "ze_single_component.h"

ZE_SINGLE_COMPONENT_PLUGIN(Ze_TreeView)
