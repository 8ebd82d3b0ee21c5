// Loopback helpers for socket tests: addresses on 127.0.0.1 only, ephemeral ports, bounded waits.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace loopback {

inline sockaddr_in Address(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// The local port of a socket handle; -1 when it has none.
inline int PortOf(int fd) {
    sockaddr_in a{};
    socklen_t n = sizeof a;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0) return -1;
    return ntohs(a.sin_port);
}

// A UDP port that was free a moment ago (the kernel's choice of an ephemeral port).
inline int FreeUdpPort() {
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a = Address(0);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    int port = PortOf(fd);
    close(fd);
    return port;
}

// Waits up to about 5 s until fd has at least bytes queued for reading.
inline bool WaitQueued(int fd, int bytes) {
    for (int i = 0; i < 500; ++i) {
        int queued = 0;
        if (ioctl(fd, FIONREAD, &queued) == 0 && queued >= bytes) return true;
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, 10);
    }
    return false;
}

// Waits up to ms for fd to become readable.
inline bool WaitReadable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, ms) > 0;
}

// Bounds every blocking receive on fd to 5 s, so a fault shows as a failure instead of a hang.
inline void BoundReceives(int fd) {
    timeval tv{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

}  // namespace loopback
