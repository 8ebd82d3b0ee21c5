// File helpers of the game tests: a working folder of the test's own, and whole-file reads and
// writes. Nothing here stands on the library, so tests of kit games link it too.
#pragma once
#include <string>

namespace game_test {

// Makes a fresh folder /tmp/<name>_test_XXXXXX and works in it until destroyed, when the old
// working folder comes back and the new one goes, read-only files and all.
class WorkFolder {
public:
    explicit WorkFolder(const std::string& name);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    std::string path;

private:
    std::string old_;
};

// Writes `bytes` as the whole of the file, replacing what was there.
void PutFile(const std::string& path, const std::string& bytes);
// The whole file; empty when it cannot be read.
std::string GetFile(const std::string& path);
bool FileExists(const std::string& path);
// Makes path a link to a regular file that takes no byte, as a full disk does: a memory file sealed
// against growing, so its open succeeds and every write fails (EPERM). A save that removes its
// failed file removes the link, so the next write there succeeds. The file lives as long as the
// process.
void DiskFullAt(const std::string& path);

// What a game may find in a file's place: a regular file holding the bytes, a FIFO or a folder.
// Only the regular file reads as written. make is false when the thing could not be made.
struct FileKind {
    const char* name;
    bool (*make)(const std::string& path, const std::string& bytes);
    bool regular;
};
extern const FileKind kFileKinds[3];

}  // namespace game_test
