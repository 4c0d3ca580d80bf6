// The message table of each code page that has one; ends with {0, nullptr}.
#include "ze_msgtable.h"

const Ze_MsgTableDir ze_MsgTableDirectory[] = {
    {1252, ze_MsgTableEnglish},
    {949, ze_MsgTableKorean},
    {932, ze_MsgTableJapanese},
    {0, nullptr},
};
