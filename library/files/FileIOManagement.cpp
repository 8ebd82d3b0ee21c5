#include "library/files/FileIOManagement.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/Text.h"

ArdekIOManagementBase::ArdekIOManagementBase(unsigned int count)
    : count_(count), table_(static_cast<ArdekIO**>(std::calloc(count ? count : 1, sizeof(ArdekIO*)))) {
    if (!table_) count_ = 0;
}

ArdekIOManagementBase::~ArdekIOManagementBase() {
    for (unsigned int i = 0; i < count_; ++i) {
        ArdekIOManagementBase::Close(static_cast<FileSlot>(i));
        delete table_[i];
        table_[i] = nullptr;
    }
    std::free(table_);
}

ArdekIO* ArdekIOManagementBase::Entry(FileSlot slot) const {
    if (static_cast<unsigned int>(slot) >= count_) return nullptr;
    return table_[slot];
}

int ArdekIOManagementBase::Open(FileSlot slot, const char* name) {
    ArdekIO* e = Entry(slot);
    return e ? e->Open(name) : -1;
}

int ArdekIOManagementBase::Read(FileSlot slot, void* buffer, int size, int* got) {
    ArdekIO* e = Entry(slot);
    return e ? e->Read(buffer, size, got) : -1;
}

void* ArdekIOManagementBase::ReadAllocated(FileSlot slot, int size, int* got) {
    ArdekIO* e = Entry(slot);
    return e ? e->ReadAllocated(size, got) : nullptr;
}

int ArdekIOManagementBase::Seek(FileSlot slot, int offset, int origin) {
    ArdekIO* e = Entry(slot);
    return e ? e->Seek(offset, origin) : -1;
}

int ArdekIOManagementBase::Write(FileSlot slot, const void* data, int length) {
    ArdekIO* e = Entry(slot);
    return e ? e->Write(data, length) : -1;
}

int ArdekIOManagementBase::Tell(FileSlot slot) {
    ArdekIO* e = Entry(slot);
    return e ? e->Tell() : -1;
}

int ArdekIOManagementBase::GetSize(FileSlot slot) {
    ArdekIO* e = Entry(slot);
    return e ? e->GetSize() : -1;
}

int ArdekIOManagementBase::Close(FileSlot slot) {
    ArdekIO* e = Entry(slot);
    return e ? e->Close() : -1;
}

int ArdekIOManagementBase::DeleteEntry(FileSlot slot) {
    ArdekIO* e = Entry(slot);
    if (!e) return -1;
    e->Close();
    delete e;
    table_[slot] = nullptr;
    return 0;
}

int ArdekIOManagementBase::CloseAll() {
    int closed = 0;
    for (unsigned int i = 0; i < count_; ++i)
        if (table_[i] && table_[i]->Close() == 0) ++closed;
    return closed;
}

FileIOManagement::FileIOManagement(unsigned int count) : ArdekIOManagementBase(count) {}

FileIO* FileIOManagement::GetFile(FileSlot slot) { return static_cast<FileIO*>(Entry(slot)); }

FileIO* FileIOManagement::GetFileEntry(FileSlot slot) { return GetFile(slot); }

int FileIOManagement::OpenWithMode(FileSlot slot, const char* path, const char* mode) {
    if (static_cast<unsigned int>(slot) >= count_) return -1;
    FileIO* f = static_cast<FileIO*>(table_[slot]);
    if (f) {
        f->Close();
    } else {
        f = new FileIO();
        table_[slot] = f;
    }
    return f->OpenWithMode(path, mode);
}

int FileIOManagement::ReadLine(FileSlot slot, char* buffer, int size, int* length) {
    FileIO* f = GetFile(slot);
    return f ? f->ReadLine(buffer, size, length) : 0;
}

char* FileIOManagement::ReadLineAllocated(FileSlot slot, int size) {
    FileIO* f = GetFile(slot);
    return f ? f->ReadLineAllocated(size) : nullptr;
}

int FileIOManagement::WriteString(FileSlot slot, const char* text, int length) {
    FileIO* f = GetFile(slot);
    return f ? f->WriteString(text, length) : -1;
}

int FileIOManagement::RemoveEntryFile(FileSlot slot) {
    FileIO* f = GetFile(slot);
    if (!f) return -1;
    // The path is copied before the close, which frees the entry's own copy.
    const char* kept = f->GetPath();
    std::string path = kept ? platform::base::SystemPathToUtf8(kept) : std::string();
    f->Close();
    if (!kept) return -1;
    return std::remove(path.c_str()) == 0 ? 0 : -1;
}

// An entry names its file only while it is open, and an open file is not renamed, as on the
// platforms that refuse to: renaming here would succeed, and a later write through the other open
// entry would go to the unlinked file and be lost, its recorded path naming the wrong file. So
// both operations leave every file as it is and say so.
int FileIOManagement::ReplaceEntryFile(FileSlot source, FileSlot target) {
    (void)source;
    (void)target;
    return -1;
}

int FileIOManagement::RenameEntryFile(FileSlot slot, const char* path) {
    (void)slot;
    (void)path;
    return -1;
}

int FileIOManagement::ResizeTable(int count) {
    if (count < 0) return -1;
    const unsigned int n = static_cast<unsigned int>(count);
    if (n > count_) {
        auto* bigger = static_cast<ArdekIO**>(std::realloc(table_, n * sizeof(ArdekIO*)));
        if (!bigger) return -1;
        table_ = bigger;
        for (unsigned int i = count_; i < n; ++i) table_[i] = nullptr;
    } else {
        for (unsigned int i = n; i < count_; ++i) {
            if (table_[i]) {
                table_[i]->Close();
                delete table_[i];
                table_[i] = nullptr;
            }
        }
        // Shrinking keeps the block: a failed shrink would otherwise lose the table.
        if (n > 0) {
            if (auto* smaller = static_cast<ArdekIO**>(std::realloc(table_, n * sizeof(ArdekIO*)))) table_ = smaller;
        }
    }
    count_ = n;
    return 0;
}
