// Ze_ImagePackageWalk: an application's image packages fetched one after
// another for one requester, as a program does before its first form. Each
// reply is read into the list it was asked for, and the next package is
// requested until the application has them all. A package whose download
// fails ends the walk, so that the form still opens without it.
#pragma once

#include "ze_result.h"

class Ze_CommBase;
class Ze_CommParam;
class Ze_ImageItemList;
class Ze_PlatformGlobal;

class Ze_ImagePackageWalk {
public:
    enum class Step {
        Requested,  // a package is on its way to the requester
        Finished,   // the application has every package it names
        Failed,     // the walk ended on the failure given back
    };

    // Requests the next package not loaded ("OrvaImage", reply to
    // requester): Failed with the reason in failure when its download
    // cannot start.
    Step RequestNext(Ze_PlatformGlobal& application, Ze_CommBase& requester, Ze_Result& failure);
    // A package reply arrived: it is read into its list and the next one
    // requested. Failed with the download's result in failure when the
    // download failed or the reply was an error.
    Step Take(Ze_PlatformGlobal& application, Ze_CommBase& requester, Ze_CommParam& reply, Ze_Result& failure);
    // Forgets the list being fetched (its application is going).
    void Forget() noexcept { m_list = nullptr; }

private:
    // The list whose package is being fetched; the application owns it.
    Ze_ImageItemList* m_list = nullptr;
};
