// The file table: numbered slots of byte streams, filled with files (FileIO) by FileIOManagement.
// The library makes one, TheFileTable, with 16 empty slots; games that keep their own data files
// call it directly. Main thread; not locked.
// A slot number is tested unsigned against the count, so a negative number is out of range.
#pragma once
#include "library/files/ArdekIO.h"
#include "library/files/FileIO.h"

using FileSlot = int;

class ArdekIOManagementBase {
public:
    explicit ArdekIOManagementBase(unsigned int count);
    ArdekIOManagementBase(const ArdekIOManagementBase&) = delete;
    ArdekIOManagementBase& operator=(const ArdekIOManagementBase&) = delete;

    // Closes every slot through Close, deletes every entry and frees the table.
    virtual ~ArdekIOManagementBase();
    // Each operation below gives -1 (null for ReadAllocated) for a bad slot (at or above the count)
    // or an empty one (never opened with a mode), else the entry's stream operation's result.
    // Reopens the slot's object with its plain open (for a file: read); an empty slot is not filled.
    virtual int Open(FileSlot slot, const char* name);
    virtual int Read(FileSlot slot, void* buffer, int size, int* got = nullptr);
    virtual void* ReadAllocated(FileSlot slot, int size, int* got = nullptr);
    virtual int Seek(FileSlot slot, int offset, int origin);
    virtual int Write(FileSlot slot, const void* data, int length);
    virtual int Tell(FileSlot slot);
    virtual int GetSize(FileSlot slot);
    virtual int Close(FileSlot slot);
    // Closes and deletes the entry; the slot becomes empty. 0, or -1 for a bad or empty slot.
    virtual int DeleteEntry(FileSlot slot);
    // Closes every entry; how many of them were open.
    virtual int CloseAll();

protected:
    // The slot's entry; null for a bad or empty slot.
    ArdekIO* Entry(FileSlot slot) const;

    unsigned int count_;
    ArdekIO** table_;  // count_ entries, each null or owned by the table
};

class FileIOManagement : public ArdekIOManagementBase {
public:
    // The number of slots the library's table starts with.
    static constexpr unsigned int kDefaultSlots = 16;

    explicit FileIOManagement(unsigned int count = kDefaultSlots);

    // Opens path with a stdio mode in the slot (an empty slot gets a new FileIO first; an open one
    // is closed first). The file's size, or -1 (also for a bad slot).
    virtual int OpenWithMode(FileSlot slot, const char* path, const char* mode);
    // FileIO::ReadLine; 0 for a bad or empty slot.
    virtual int ReadLine(FileSlot slot, char* buffer, int size, int* length = nullptr);
    // FileIO::ReadLineAllocated; null for a bad or empty slot.
    virtual char* ReadLineAllocated(FileSlot slot, int size);
    // FileIO::WriteString; -1 for a bad or empty slot.
    virtual int WriteString(FileSlot slot, const char* text, int length);
    // Closes the entry and deletes its file. 0 when the file was deleted; -1 otherwise (also for a
    // bad or empty slot, or an entry that was not open).
    virtual int RemoveEntryFile(FileSlot slot);
    // Would rename the source entry's file over the target entry's file, and the entry's file to
    // path. Both need open entries, and an open file is never renamed (a write through an open
    // entry would be lost): -1 always, and no file changes.
    virtual int ReplaceEntryFile(FileSlot source, FileSlot target);
    virtual int RenameEntryFile(FileSlot slot, const char* path);
    // Makes the table n slots long: entries at n and above are closed and deleted, new slots are
    // empty. 0; -1 when the memory for a longer table cannot be had (the table is then unchanged).
    virtual int ResizeTable(int n);  // a negative count is refused: -1, nothing changes
    // The slot's FileIO; null for a bad or empty slot.
    virtual FileIO* GetFile(FileSlot slot);
    virtual FileIO* GetFileEntry(FileSlot slot);
};
