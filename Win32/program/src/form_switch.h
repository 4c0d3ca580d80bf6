// Ending the form a container shows before another form takes its place,
// the same for a reload and for a command of the application menu.
#pragma once

class Ze_Win32Container;

// Runs the form's close sequence; when the form lets itself be closed,
// stops its requests and answers true. A form that refuses stays as it is.
bool Ze_EndFormForNext(Ze_Win32Container& container);
