// Ze_TypedInput: what a native part that holds text typed and not yet
// written answers alike (the entry fields and the editable combo): writing
// it, reading it, and letting it give way to a new value of its cell.
#pragma once

#include <optional>

#include "ze_string.h"

class Ze_TypedInput {
public:
    // Writes a change the user typed and the field has not written yet, as
    // the focus leaving it would; the field keeps the focus.
    virtual void CommitTyped() {}
    // The text typed and not yet written; nullopt when there is none or
    // while it is being written.
    virtual std::optional<Ze_WString> PendingText() const { return std::nullopt; }
    // A new value of the cell replaces the typed text: nothing is left to
    // write, so no later commit writes or tells it again.
    virtual void DropPending() {}

protected:
    Ze_TypedInput() = default;
    virtual ~Ze_TypedInput() = default;
};
