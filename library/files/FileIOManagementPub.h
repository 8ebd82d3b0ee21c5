// The file facade (FileFacade): the file table's operations for games, each forwarded unchanged to
// TheFileTable with its result. Main thread. Offers no plain open or write, no removal, renaming or
// resizing.
#pragma once
#include "library/files/FileIOManagement.h"

class FileIOManagementPub {
public:
    virtual int OpenWithMode(FileSlot slot, const char* path, const char* mode);
    virtual int ReadLine(FileSlot slot, char* buffer, int size, int* length = nullptr);
    virtual char* ReadLineAllocated(FileSlot slot, int size);
    virtual int WriteString(FileSlot slot, const char* text, int length);
    // The table's WriteString, not its Write: a length of 0 or less writes data up to its first zero.
    virtual int Write(FileSlot slot, const void* data, int length);
    virtual int Read(FileSlot slot, void* buffer, int size, int* got = nullptr);
    virtual void* ReadAllocated(FileSlot slot, int size, int* got = nullptr);
    virtual int Seek(FileSlot slot, int offset, int origin);
    virtual int Tell(FileSlot slot);
    virtual int GetSize(FileSlot slot);
    virtual int Close(FileSlot slot);
    virtual int DeleteEntry(FileSlot slot);
    virtual int CloseAll();
    virtual FileIO* GetFile(FileSlot slot);
    virtual FileIO* GetFileEntry(FileSlot slot);
    // Freed by the library as a plain object; virtual only so that deleting it is well defined.
    virtual ~FileIOManagementPub() = default;
};
