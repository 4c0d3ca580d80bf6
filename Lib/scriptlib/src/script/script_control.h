// Control codes that travel in results while statements run: return, break
// and continue end a body early; exit stops every running body of a script
// (a call went too deep). A context's variable read may answer exit too,
// and the evaluator passes it on.
#pragma once

inline constexpr int ZE_SCRIPT_RETURN = 0x7000;
inline constexpr int ZE_SCRIPT_BREAK = 0x4030;
inline constexpr int ZE_SCRIPT_CONTINUE = 0x4020;
inline constexpr int ZE_SCRIPT_EXIT = 9999;
