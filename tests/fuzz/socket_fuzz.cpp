// Datagrams received by a UDP socket on the loopback address, through every receive and through
// the receive log; and peer ids through a receiver's peer list. The first byte chooses the
// receives, then each datagram is a length byte and that many bytes; peer ids are the 4-byte
// groups of the whole input.
#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "library/network/ArdekNetwork.h"
#include "library/network/ArdekSocket.h"
#include "FuzzInput.h"

namespace {
ArdekSocket* server;
ArdekSocket* client;
ArdekNetwork* network;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    server = new ArdekSocket();
    client = new ArdekSocket();
    if (server->Listen(0, 0, kSocketUdp) < 0) std::abort();
    server->SetNonBlocking(1);
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    if (getsockname(server->Handle(), reinterpret_cast<sockaddr*>(&bound), &length) != 0) std::abort();
    if (client->ConnectUdp("127.0.0.1", ntohs(bound.sin_port)) < 0) std::abort();
    network = new ArdekNetwork();
    network->CreateTables();
    network->GetReceiverRecord(0)->timeout = 60000;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t mode = in.Byte();
    std::remove("receive.log");
    if (mode & 1) server->Open("receive.log");
    while (in.Left() > 0) {
        const std::string datagram = in.Bytes(in.Byte());
        client->Send(datagram.data(), int(datagram.size()));
    }
    char buffer[512];
    sockaddr_in from{};
    for (int round = 0; round < 64; ++round) {
        int got = 0;
        switch ((mode >> 1) % 4) {
        case 0: got = server->Receive(buffer, int(sizeof buffer), reinterpret_cast<sockaddr*>(&from)); break;
        case 1: {
            char* block = server->ReceiveAllocated(&got, nullptr);
            if (!block) std::abort();
            std::free(block);
            break;
        }
        case 2: server->Read(buffer, 1 + round % 300, &got); break;
        default: std::free(server->ReadAllocated(0, &got)); break;
        }
        if (got <= 0) break;
        if ((mode & 0x80) && round == 1) server->Seek(0, 0);  // replay from the log
    }
    server->Tell();
    // Drain whatever is left, so the next input starts clean.
    while (recv(server->Handle(), buffer, sizeof buffer, 0) > 0) {
    }
    server->Open(nullptr);

    for (size_t i = 0; i + 4 <= size; i += 4) {
        int id;
        std::memcpy(&id, data + i, 4);
        if (!network->TouchPeer(0, id)) std::abort();
    }
    int count = 0;
    std::free(network->GetPeers(0, &count));
    network->ClearPeers(0);
    return 0;
}
