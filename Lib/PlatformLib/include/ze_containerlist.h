// Ze_ContainerList: a class kept for plug-ins written against the platform
// library's interface. It holds nothing; copying it copies nothing.
#pragma once

class Ze_ContainerList {
public:
    Ze_ContainerList() = default;
    Ze_ContainerList(const Ze_ContainerList&) {}
    Ze_ContainerList& operator=(const Ze_ContainerList&) { return *this; }
    virtual ~Ze_ContainerList();
};
