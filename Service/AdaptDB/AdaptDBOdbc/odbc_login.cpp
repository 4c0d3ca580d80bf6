// Connection string login attributes in braces.
#include "odbc_login.h"

// A closing brace ends a braced value, so one inside is written twice: a;b}c becomes {a;b}}c}, and
// the semicolon stays part of the value.
Ze_WString ZeOdbcBraceValue(const Ze_WString& value) {
    Ze_WString out(u"{");
    const char16_t* units = value;
    for (int i = 0; i < value.GetLength(); ++i) {
        out += units[i];
        if (units[i] == u'}')
            out += u'}';
    }
    out += u'}';
    return out;
}

void ZeOdbcAppendLogin(Ze_WString& connectionString, const Ze_WString& user, const Ze_WString& password) {
    // The UID appended below is what stops a second call.
    if (user.IsEmpty() || connectionString.Findi(u"UID") >= 0)
        return;
    connectionString += u";UID=";
    connectionString += ZeOdbcBraceValue(user);
    connectionString += u";PWD=";
    connectionString += ZeOdbcBraceValue(password);
}
