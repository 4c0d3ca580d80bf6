// The two process-wide mode flags of the platform library and their plain
// exports. Real mode (1 at start) is the run with cache file headers,
// session marks and stored definitions; trace mode (0 at start) shows the
// messages of results as text. Worker threads read the flags, so they are
// atomic; the program sets them once when it starts.
#pragma once

extern "C" {
int IsTraceMode();
void SetTraceMode(int on);
int IsRealMode();
// Also keeps the platform manager's cache manager in step.
void SetRealMode(int on);
}
