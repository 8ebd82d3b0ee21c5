// The file table: 16 numbered file slots over standard files. Main thread.
// (Skeleton.)
#pragma once

class FileIOManagement {
public:
    FileIOManagement();
    virtual ~FileIOManagement();
};
