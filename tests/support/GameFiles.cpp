#include "tests/support/GameFiles.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace game_test {

WorkFolder::WorkFolder(const std::string& name) {
    std::string tmpl = "/tmp/" + name + "_test_XXXXXX";
    if (!mkdtemp(&tmpl[0])) std::abort();
    path = tmpl;
    char buf[4096];
    if (!getcwd(buf, sizeof buf)) std::abort();
    old_ = buf;
    if (chdir(path.c_str()) != 0) std::abort();
}

WorkFolder::~WorkFolder() {
    if (chdir(old_.c_str()) != 0) std::abort();
    const std::string cmd = "chmod -R u+w '" + path + "' && rm -rf '" + path + "'";
    if (std::system(cmd.c_str()) != 0) std::abort();
}

void PutFile(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string GetFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

bool FileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

void DiskFullAt(const std::string& path) {
    const int fd = memfd_create("full", MFD_ALLOW_SEALING);
    if (fd < 0 || fcntl(fd, F_ADD_SEALS, F_SEAL_GROW) != 0 ||
        symlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path.c_str()) != 0)
        std::abort();
}

const FileKind kFileKinds[3] = {
    {"regular file", [](const std::string& p, const std::string& b) { return PutFile(p, b), FileExists(p); }, true},
    {"FIFO", [](const std::string& p, const std::string&) { return mkfifo(p.c_str(), 0600) == 0; }, false},
    {"folder", [](const std::string& p, const std::string&) { return mkdir(p.c_str(), 0755) == 0; }, false},
};

}  // namespace game_test
