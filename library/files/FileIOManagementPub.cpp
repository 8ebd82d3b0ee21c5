#include "library/files/FileIOManagementPub.h"

#include "library/Globals.h"

int FileIOManagementPub::OpenWithMode(FileSlot slot, const char* path, const char* mode) {
    return TheFileTable->OpenWithMode(slot, path, mode);
}
int FileIOManagementPub::ReadLine(FileSlot slot, char* buffer, int size, int* length) {
    return TheFileTable->ReadLine(slot, buffer, size, length);
}
char* FileIOManagementPub::ReadLineAllocated(FileSlot slot, int size) {
    return TheFileTable->ReadLineAllocated(slot, size);
}
int FileIOManagementPub::WriteString(FileSlot slot, const char* text, int length) {
    return TheFileTable->WriteString(slot, text, length);
}
int FileIOManagementPub::Write(FileSlot slot, const void* data, int length) {
    return TheFileTable->WriteString(slot, static_cast<const char*>(data), length);
}
int FileIOManagementPub::Read(FileSlot slot, void* buffer, int size, int* got) {
    return TheFileTable->Read(slot, buffer, size, got);
}
void* FileIOManagementPub::ReadAllocated(FileSlot slot, int size, int* got) {
    return TheFileTable->ReadAllocated(slot, size, got);
}
int FileIOManagementPub::Seek(FileSlot slot, int offset, int origin) {
    return TheFileTable->Seek(slot, offset, origin);
}
int FileIOManagementPub::Tell(FileSlot slot) { return TheFileTable->Tell(slot); }
int FileIOManagementPub::GetSize(FileSlot slot) { return TheFileTable->GetSize(slot); }
int FileIOManagementPub::Close(FileSlot slot) { return TheFileTable->Close(slot); }
int FileIOManagementPub::DeleteEntry(FileSlot slot) { return TheFileTable->DeleteEntry(slot); }
int FileIOManagementPub::CloseAll() { return TheFileTable->CloseAll(); }
FileIO* FileIOManagementPub::GetFile(FileSlot slot) { return TheFileTable->GetFile(slot); }
FileIO* FileIOManagementPub::GetFileEntry(FileSlot slot) { return TheFileTable->GetFileEntry(slot); }
