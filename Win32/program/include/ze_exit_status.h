// The program's exit statuses, for scripts and service managers that
// start it (the README lists them).
#pragma once

// The program ran: the user, the application or an idle exit ended it.
inline constexpr int kExitRan = 0;
// The application could not be started (no start URL, a component folder
// without the adapters' library, a definition that could not be fetched
// or read); a message box said why.
inline constexpr int kExitNotStarted = 1;
// The command line could not be read (an argument that is not UTF-8
// text); a message box said which.
inline constexpr int kExitBadCommandLine = 2;
