// A file as an ArdekIO stream, over a stdio stream. Paths are Shift-JIS as the system writes them
// ('\' or '/' separators); they are converted to the platform's UTF-8 form only when handed to it.
// Used by the thread that owns the object (the main thread for the file table); not locked.
#pragma once
#include <cstdio>

#include "library/files/ArdekIO.h"

class FileIO : public ArdekIO {
public:
    // The default request size of the allocating reads.
    static constexpr int kDefaultBufferSize = 1024;

    FileIO() = default;
    FileIO(const FileIO&) = delete;
    FileIO& operator=(const FileIO&) = delete;

    // OpenWithMode(path, "r").
    int Open(const char* path) override;
    // fread of up to size bytes; the count read (also into *got). Closed, negative size or no buffer: -1.
    int Read(void* buffer, int size, int* got) override;
    // A new zero-filled block of size bytes (0: the buffer size) filled by one fread; *got the count.
    // Closed or negative size: null.
    void* ReadAllocated(int size, int* got) override;
    // fseek's result (0 done); closed: -1.
    int Seek(int offset, int origin) override;
    // fwrite of length bytes; the count written (0 for length <= 0); closed: -1.
    int Write(const void* data, int length) override;
    // ftell's result; closed: -1.
    int Tell() override;
    // The size measured when the file was opened; -1 while closed. Writes do not change it.
    int GetSize() override;
    // fclose and forget the path; 0, or -1 when already closed or when the flush failed (the entry is
    // closed then too, and what was written may not be in the file).
    int Close() override;
    ~FileIO() override;

    // Opens path with a stdio mode ("rb", "wb+", "a", ...; see FileIO.cpp for how it is normalised).
    // The file's size in bytes, or -1 (then the object is closed and has no path). Only a regular
    // file opens: a folder, a FIFO or a device gives -1 at once, without blocking.
    virtual int OpenWithMode(const char* path, const char* mode);
    // As fgets: at most size - 1 bytes (up to and including a newline), then a terminating zero.
    // 1 a line was read; 0 at the end, on error, closed, no buffer or size < 2. *length the count of
    // bytes read, zero bytes in the line included (0 when none).
    virtual int ReadLine(char* buffer, int size, int* length);
    // One line in a new zero-filled block the caller frees with free. size 0: the whole line, however
    // long (the block at least the buffer size, doubling as needed, zero bytes in the line kept);
    // otherwise at most size - 1 characters. Closed, size 1 or negative: null. Nothing left to
    // read: a block holding an empty string.
    virtual char* ReadLineAllocated(int size);
    // fwrite of length bytes of text (length <= 0: up to its terminating zero); count written; closed: -1.
    virtual int WriteString(const char* text, int length);
    // The path the file was opened with; null while closed.
    virtual const char* GetPath();
    // Sets the allocating reads' buffer size; 0 done, -1 for n < 2 (which cannot hold a character).
    virtual int SetBufferSize(int n);

private:
    int size_ = -1;  // also the open marker: open means size >= 0
    FILE* stream_ = nullptr;
    int bufferSize_ = kDefaultBufferSize;
    char* path_ = nullptr;
};
