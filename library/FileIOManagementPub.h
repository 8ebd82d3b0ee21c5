// The facade through which games reach the library. (Skeleton.)
#pragma once

class FileIOManagementPub {
public:
    virtual ~FileIOManagementPub();
};
