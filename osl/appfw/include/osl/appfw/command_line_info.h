// What the command line asks the application to do at start. Tokens are
// handed to ParseParam one by one; any token is accepted, the first plain
// one being taken for a document to open.
#pragma once

#include <string>
#include <vector>

#include "osl/types.h"

namespace osl {

class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FileNothing };

    virtual ~CCommandLineInfo() = default;
    // `flag` is set for a token beginning with '-' or '/' (then `param`
    // lacks that character); `last` for the last token.
    virtual void ParseParam(const std::u16string& param, BOOL flag, BOOL last);

    ShellCommand m_nShellCommand = FileNew;
    std::u16string m_strFileName;
};

// Hands every token to `info`.
void ParseCommandLineTokens(const std::vector<std::u16string>& tokens, CCommandLineInfo& info);

}  // namespace osl
