// The byte stream shared by files (FileIO) and network sockets (ArdekSocket).
// Used by whichever thread owns the object; not locked.
#pragma once

class ArdekIO {
public:
    // Opens the stream named by path; the implementation's size or -1.
    virtual int Open(const char* path) = 0;
    // Reads up to size bytes into buffer; bytes read (also into *got when given), -1 on failure.
    virtual int Read(void* buffer, int size, int* got) = 0;
    // A new zero-filled block with what was read (*got bytes); the caller frees it with free. Null on failure.
    virtual void* ReadAllocated(int size, int* got) = 0;
    // Moves the position: origin 0 start, 1 current, 2 end. 0 done.
    virtual int Seek(int offset, int origin) = 0;
    // Writes length bytes of data; bytes written, -1 on failure.
    virtual int Write(const void* data, int length) = 0;
    // The stream position; -1 on failure.
    virtual int Tell() = 0;
    // The stream's size; -1 when closed.
    virtual int GetSize() = 0;
    // Closes the stream; 0 done, -1 when already closed.
    virtual int Close() = 0;
    // Entries are deleted through this interface by their tables.
    virtual ~ArdekIO() = default;
};
