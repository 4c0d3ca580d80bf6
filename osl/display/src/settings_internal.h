// The display settings, read once from the environment:
//   ZE_DISPLAY         "x11" or "headless"; x11 when DISPLAY is set, else headless
//   ZE_SCREENSHOT      PNG file the screen is written to when the loop goes idle and at exit
//   ZE_INPUT           replay file of input events (see replay.h)
//   ZE_MSGBOX          log file of message boxes; each is answered without being shown
//   ZE_MSGBOX_ANSWERS  answers for the logged message boxes, in order (see msgbox_answers.h)
//   ZE_FILEDIALOG_ANSWERS  answers for the file dialogs, in order (see file_dialog_answers_internal.h)
//   ZE_EXIT            "idle": post WM_QUIT once the replay is done and nothing is pending
#pragma once

#include <string>
#include <vector>

namespace osl::display_detail {

struct DisplaySettings {
    bool x11 = false;
    std::string x11Name;  // the X display to open
    std::string screenshotPath;
    std::string inputPath;
    std::string msgboxLogPath;
    std::string msgboxAnswers;
    std::string fileDialogAnswers;
    bool exitWhenIdle = false;
    // What could not be read, one line each (ZE_DISPLAY, ZE_SCREEN), for
    // standard error.
    std::vector<std::string> unreadable;
};

const DisplaySettings& Settings();

}  // namespace osl::display_detail
