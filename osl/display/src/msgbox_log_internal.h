// Message boxes answered without being shown. Each is appended to the
// ZE_MSGBOX log as one UTF-8 line:
//   [caption] text {OK|Cancel} -> Cancel
// (line breaks in the text written as \n). The answer is the next one of
// ZE_MSGBOX_ANSWERS, a comma-separated list of button names (ok, cancel,
// yes, no, abort, retry, ignore; any letter case) or "default"; an answer
// that is not one of the box's buttons, and every box after the list runs
// out, gets the default button.
#pragma once

#include <string>
#include <vector>

namespace osl::display_detail {

// True when boxes are answered without being shown.
bool AnswersMessageBoxes();
// `buttons` are the box's button ids in order, `defaultIndex` the default's.
int AnswerMessageBox(const std::u16string& caption, const std::u16string& text, const std::vector<int>& buttons,
                     std::size_t defaultIndex);
// The button id of an answer name; 0 for "default" or an unknown name.
int ButtonOfAnswer(const std::string& name);

}  // namespace osl::display_detail
