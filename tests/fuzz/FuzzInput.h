// Reading a fuzz input as a few choices followed by bytes, and writing bytes as the files the
// readers under test open (in the target's working folder).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), left_(size) {}
    // The next byte, 0 once the input is used up.
    uint8_t Byte() {
        if (left_ == 0) return 0;
        --left_;
        return *data_++;
    }
    // Up to n of the next bytes.
    std::string Bytes(size_t n) {
        if (n > left_) n = left_;
        std::string s(reinterpret_cast<const char*>(data_), n);
        data_ += n;
        left_ -= n;
        return s;
    }
    std::string Rest() { return Bytes(left_); }
    size_t Left() const { return left_; }

private:
    const uint8_t* data_;
    size_t left_;
};

// Writes `bytes` as the whole of the file at `path`; aborts when it cannot (the target would
// otherwise fuzz nothing).
inline void PutFile(const char* path, const std::string& bytes) {
    FILE* f = std::fopen(path, "wb");
    if (!f) std::abort();
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !written) std::abort();
}

}  // namespace fuzz
