// The PIN dialog of a signature: a modal box with a masked edit, run on the
// user-interface thread.
#pragma once

#include <string>

// True with the PIN typed for signer's key; false when the user cancels or
// no dialog can be shown.
bool AskPinOfKey(const std::u16string& signer, std::u16string& pin);
