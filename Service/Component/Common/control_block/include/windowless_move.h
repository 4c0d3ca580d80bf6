// What a windowless component does when it moves: the form's window
// repaints where it was and where it is now, each a pixel wider on every
// side so that frames drawn on the edge go too.
#pragma once

#include "ze_component.h"

void ZeInvalidateMovedComponent(Ze_Component& component, const osl::RECT& before, const osl::RECT& after);
