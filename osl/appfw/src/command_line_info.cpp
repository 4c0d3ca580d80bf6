// The default reading of command-line tokens.
#include "osl/appfw/command_line_info.h"

namespace osl {

// Sorts command-line tokens into flags and plain names, and takes the first plain name as the
// document to open. Flags and later names change nothing here.
void CCommandLineInfo::ParseParam(const std::u16string& param, BOOL flag, BOOL) {
    if (flag || !m_strFileName.empty())
        return;
    m_strFileName = param;
    m_nShellCommand = FileOpen;
}

void ParseCommandLineTokens(const std::vector<std::u16string>& tokens, CCommandLineInfo& info) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::u16string& token = tokens[i];
        // "/x" and "-x" both arrive as "x" with the flag set.
        bool flag = !token.empty() && (token[0] == u'-' || token[0] == u'/');
        info.ParseParam(flag ? token.substr(1) : token, flag ? TRUE : FALSE, i + 1 == tokens.size() ? TRUE : FALSE);
    }
}

}  // namespace osl
