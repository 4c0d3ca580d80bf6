// Result codes of the dataset components, their list and the bindings, and
// the reasons a load-completed notification gives. The texts of the codes
// live in the class library's message table.
#pragma once

#include "ze_context_codes.h"  // ze_ErrNoApplication, which the contexts report too

inline constexpr int ze_ErrNoReplyDataset = static_cast<int>(0x81000111);
inline constexpr int ze_ErrPropertyNameNull = static_cast<int>(0x83b01002);
inline constexpr int ze_ErrNoContainer = static_cast<int>(0x83b01009);
inline constexpr int ze_ErrContentsElement = static_cast<int>(0x83b01032);
inline constexpr int ze_ErrLoadDataset = static_cast<int>(0x83b01108);
inline constexpr int ze_ErrXmlUnparsed = static_cast<int>(0x83b03001);
inline constexpr int ze_ErrBindComponent = static_cast<int>(0x83b03005);
inline constexpr int ze_ErrNoLocalDataset = static_cast<int>(0x83b03006);
inline constexpr int ze_ErrDatasetXml = static_cast<int>(0x83b03034);
inline constexpr int ze_ErrAddBind = static_cast<int>(0x83b03038);
inline constexpr int ze_ErrDeleteBind = static_cast<int>(0x83b03039);
inline constexpr int ze_ErrDeleteDataset = static_cast<int>(0x83b03051);
inline constexpr int ze_ErrContentsText = static_cast<int>(0x83b03053);

// Why OnLoadCompleted fires.
enum Ze_LoadReason : int {
    ZE_LOAD_DONE = 0,            // a whole load, or the last part of one
    ZE_LOAD_FIRST_PART = 1,      // more parts follow
    ZE_LOAD_APPENDED = 4,        // AppendDataset
    ZE_LOAD_GROUPED = 7,         // the group key was set
    ZE_LOAD_EVENTS_RESUMED = 9,  // FireEvent switched on after held-back notifications
    ZE_LOAD_FURTHER_PART = 20,   // more parts follow
};

// Part states of a reply as the request engine hands it over.
enum Ze_ReplyPartState : int {
    ZE_REPLY_FIRST_PART = 3,
    ZE_REPLY_FURTHER_PART = 4,
    ZE_REPLY_LAST_PART = 5,
};

// A component that does not handle a dataset question.
inline constexpr int ze_DatasetQuestionUnhandled = -2;
