// A file in a slot of the file table read as games read their data files: lines into buffers of
// every size, allocated lines, blocks, seeks. The first bytes choose the reads, the rest is the file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "library/files/FileIOManagement.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    uint8_t ops[8];
    for (uint8_t& op : ops) op = in.Byte();
    const std::string contents = in.Rest();
    fuzz::PutFile("slot.dat", contents);

    FileIOManagement table(2);
    if (table.OpenWithMode(0, "slot.dat", ops[0] & 1 ? "rb" : "r") != int(contents.size())) std::abort();
    table.GetFile(0)->SetBufferSize(2 + ops[1] % 64);
    char buffer[300];
    for (int round = 0; round < 64; ++round) {
        const uint8_t op = ops[2 + round % 6];
        const int n = op >> 3;
        switch (op & 7) {
        case 0: {
            int length = -1;
            const int size = 2 + n;
            if (table.ReadLine(0, buffer, size, &length) == 1 && (length < 0 || length >= size)) std::abort();
            break;
        }
        case 1: std::free(table.ReadLineAllocated(0, 0)); break;
        case 2: std::free(table.ReadLineAllocated(0, 2 + n)); break;
        case 3: table.Read(0, buffer, n); break;
        case 4: {
            int got = 0;
            std::free(table.ReadAllocated(0, n, &got));
            break;
        }
        case 5: table.Seek(0, n - 16, n % 3); break;
        case 6: table.Tell(0); break;
        default: table.Seek(0, 0, 0); break;
        }
    }
    table.CloseAll();
    return 0;
}
