// Ze_KeptElement: an element of a definition that an object keeps after
// reading it. It holds a copy, which shares the parsed nodes, so it stays
// valid whatever becomes of the document it was read from.
#pragma once

#include "ze_domelement.h"

struct Ze_KeptElement {
    Ze_DOMElement element;
    bool present = false;

    void Keep(const Ze_DOMElement& from) {
        element = from;
        present = true;
    }
    void Forget() {
        element.Clear();
        present = false;
    }
    // The element, or null when none is kept.
    const Ze_DOMElement* Get() const { return present ? &element : nullptr; }
};
