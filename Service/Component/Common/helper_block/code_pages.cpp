// Code page to Windows language id and to font character set.
#include "osl/nls/nls.h"
#include "ze_codepage.h"
#include "ze_helper_block.h"

unsigned int ZeGetLangIDFromCP(unsigned int codePage) {
    switch (codePage) {
    case 932: return 0x411;  // Japanese
    case 936: return 0x804;  // Chinese, simplified
    case 949: return 0x412;  // Korean
    case 950: return 0x404;  // Chinese, traditional
    default: return 0x400;
    }
}

int ZeGetFontCharset() {
    const unsigned int codePage = ZeGetLocaleCP();
    if (codePage == osl::GetACP())
        return 1;
    switch (codePage) {
    case 932: return 128;
    case 936: return 134;
    case 949: return 129;
    case 950: return 136;
    case 1251: return 204;
    case 1252: return 0;
    case 1253: return 161;
    case 1254: return 162;
    case 1255: return 177;
    case 1256: return 178;
    case 1257: return 186;
    default: return 1;
    }
}
