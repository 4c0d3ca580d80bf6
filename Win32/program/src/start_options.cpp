// The command-line grammar of Ze_StartOptions: tokens split at single
// blanks with quotes kept together, read as option pairs, else in order.
#include "ze_start_options.h"

#include "ze_strlist.h"

namespace {

// The member an option names, or null for an unknown option.
Ze_WString* OptionTarget(Ze_StartOptions& options, const Ze_WString& option) {
    struct Known {
        const char16_t* name;
        Ze_WString Ze_StartOptions::*member;
    };
    static constexpr Known kKnown[] = {{u"-K", &Ze_StartOptions::key},
                                       {u"-X", &Ze_StartOptions::startUrl},
                                       {u"-I", &Ze_StartOptions::optionI},
                                       {u"-S", &Ze_StartOptions::optionS},
                                       {u"-C", &Ze_StartOptions::componentPath}};
    for (const Known& known : kKnown)
        if (option.CompareNoCase(known.name) == 0)
            return &(options.*known.member);
    return nullptr;
}

// The text ends in a token that is only an empty quoted run ("" or ''):
// the tokenizer drops an empty last token, but a value given as "" is a
// value, as it is anywhere else on the line.
bool EndsInEmptyQuotedToken(const Ze_WString& text) {
    const int length = text.GetLength();
    if (length < 2)
        return false;
    const char16_t quote = text[length - 1];
    if ((quote != u'"' && quote != u'\'') || text[length - 2] != quote)
        return false;
    return length == 2 || text[length - 3] == u' ';
}

// The tokens of the command line: split at each single blank, quotes keep
// a span together and are dropped, no escapes, no brackets.
Ze_WStrList Tokens(const char16_t* commandLine) {
    Ze_WStrList tokens;
    tokens.Parse(commandLine, u" ", ZE_PARSE_NO_ESCAPE, ZE_PARSE_EACH_DELIM, ZE_PARSE_QUOTES, ZE_PARSE_STRIP_QUOTES,
                 ZE_PARSE_DROP_DELIM, ZE_PARSE_NO_BRACKETS);
    if (commandLine != nullptr && EndsInEmptyQuotedToken(Ze_WString(commandLine)))
        tokens.Add(Ze_WString());
    return tokens;
}

// The index of the first token that is not the program's own file name.
int FirstArgument(const Ze_WStrList& tokens, bool ignoreCase) {
    if (tokens.Count() == 0)
        return 0;
    const Ze_WString& first = tokens[0];
    return (ignoreCase ? first.Findi(u".exe") : first.Find(u".exe")) >= 0 ? 1 : 0;
}

bool ReadPairs(Ze_StartOptions& options, const Ze_WStrList& tokens) {
    bool known = false;
    for (int i = FirstArgument(tokens, false); i + 1 < tokens.Count(); i += 2) {
        if (Ze_WString* target = OptionTarget(options, tokens[i])) {
            *target = tokens[i + 1];
            known = true;
        }
    }
    return known;
}

void ReadPositions(Ze_StartOptions& options, const Ze_WStrList& tokens) {
    Ze_WString* const inOrder[] = {&options.key, &options.startUrl, &options.optionI, &options.optionS,
                                   &options.componentPath};
    int token = FirstArgument(tokens, true);
    for (Ze_WString* target : inOrder) {
        if (token >= tokens.Count())
            break;
        *target = tokens[token++];
    }
}

// Option pairs, else the tokens in order.
void ReadTokens(Ze_StartOptions& options, const Ze_WStrList& tokens) {
    if (!ReadPairs(options, tokens))
        ReadPositions(options, tokens);
}

}  // namespace

bool Ze_StartOptions::ParseOptionPairs(const char16_t* commandLine) {
    return ReadPairs(*this, Tokens(commandLine));
}

int Ze_StartOptions::ParseCommandLineOptions(const char16_t* commandLine) {
    ReadTokens(*this, Tokens(commandLine));
    return 1;
}

void Ze_StartOptions::ParseArguments(const std::vector<std::u16string>& arguments) {
    Ze_WStrList tokens;
    for (const std::u16string& argument : arguments)
        tokens.Add(Ze_WString(argument.c_str(), static_cast<int>(argument.size())));
    ReadTokens(*this, tokens);
}
