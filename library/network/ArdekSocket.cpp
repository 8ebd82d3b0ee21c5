#include "library/network/ArdekSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// The address record and every from record are sockaddr_in sized, as on the original platform.
constexpr socklen_t kAddressLength = sizeof(sockaddr_in);
// One read of an allocating receive.
constexpr int kReceiveStep = 1024;

// SocketType to the platform's socket type; 0 for a type that makes no socket. The platform's
// numbers are not assumed to match the system's.
int PlatformSocketType(SocketType type) {
    switch (type) {
    case kSocketTcp: return SOCK_STREAM;
    case kSocketUdp:
    case kSocketBroadcast:
    case kSocketMulticast: return SOCK_DGRAM;
    default: return 0;
    }
}

bool IsDatagram(SocketType type) { return type == kSocketUdp || type == kSocketBroadcast || type == kSocketMulticast; }

sockaddr_in MakeAddress(uint32_t address, int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = address;
    return a;
}

// The real mode of a handle: a stored flag may not match a socket made after it was set.
bool HandleIsNonBlocking(int fd) {
    int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && (flags & O_NONBLOCK) != 0;
}

}  // namespace

uint32_t ResolveAddress(const char* host, SocketType socketType) {
    if (!host) return 0xFFFFFFFFu;
    in_addr_t a = inet_addr(host);
    if (a != INADDR_NONE) return a;
    if (std::strcmp(host, "255.255.255.255") == 0) return 0xFFFFFFFFu;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = PlatformSocketType(socketType);
    addrinfo* result = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &result) != 0 || !result) return 0xFFFFFFFFu;
    uint32_t found = 0xFFFFFFFFu;
    for (addrinfo* r = result; r; r = r->ai_next) {
        if (r->ai_family == AF_INET && r->ai_addr) {
            found = reinterpret_cast<const sockaddr_in*>(r->ai_addr)->sin_addr.s_addr;
            break;
        }
    }
    freeaddrinfo(result);
    return found;
}

ArdekSocket::ArdekSocket() = default;

ArdekSocket::~ArdekSocket() {
    Close();
    state_ = kSocketIdle;
}

int ArdekSocket::CreateSocket(SocketType type, int family, int protocol) {
    Open(nullptr);
    int platformType = PlatformSocketType(type);
    if (platformType == 0) return -1;
    return socket(family, platformType | SOCK_CLOEXEC, protocol);
}

int ArdekSocket::GetLastSocketError() { return errno; }

int ArdekSocket::SetSocketType(SocketType type) {
    if (state_ != kSocketIdle) return 1;
    type_ = type;
    return 0;
}

SocketType ArdekSocket::GetSocketType() { return IsDatagram(type_) ? kSocketUdp : type_; }

SocketState ArdekSocket::GetState() { return state_; }

int ArdekSocket::SetNonBlocking(int on) {
    nonBlocking_ = on ? 1 : 0;
    if (handle_ >= 0) {
        int flags = fcntl(handle_, F_GETFL);
        if (flags >= 0) fcntl(handle_, F_SETFL, nonBlocking_ ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK));
    }
    return 0;
}

int ArdekSocket::Listen(int port, int backlog, SocketType type) {
    if (state_ != kSocketIdle) return -1;
    if (type != kSocketKeepType) SetSocketType(type);
    state_ = kSocketServer;
    backlog_ = backlog;
    handle_ = CreateSocket(GetSocketType(), AF_INET, 0);
    if (handle_ < 0) return -1;
    int one = 1;
    setsockopt(handle_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in any = MakeAddress(htonl(INADDR_ANY), port);
    if (bind(handle_, reinterpret_cast<const sockaddr*>(&any), kAddressLength) != 0) return -1;
    if (GetSocketType() == kSocketTcp && listen(handle_, backlog) != 0) return -1;
    return handle_;
}

int ArdekSocket::ListenBroadcast(int port, int backlog) { return Listen(port, backlog, kSocketBroadcast); }

int ArdekSocket::ListenMulticast(uint32_t address, int port, int backlog) {
    Open(nullptr);
    return 0;
}

int ArdekSocket::ListenMulticastByHost(const char* host, int port, int backlog) {
    return ListenMulticast(ResolveAddress(host, kSocketUdp), port, backlog);
}

int ArdekSocket::Connect(const char* host, int port, SocketType type) {
    if (state_ != kSocketIdle) return -1;
    if (type != kSocketKeepType) SetSocketType(type);
    state_ = kSocketClient;
    switch (type_) {
    case kSocketTcp: {
        sockaddr_in to = MakeAddress(ResolveAddress(host, kSocketTcp), port);
        handle_ = CreateSocket(kSocketTcp, AF_INET, 0);
        if (handle_ < 0) return -1;
        if (connect(handle_, reinterpret_cast<const sockaddr*>(&to), kAddressLength) != 0) return -1;
        return handle_;
    }
    case kSocketUdp:
        address_ = MakeAddress(ResolveAddress(host, kSocketUdp), port);
        handle_ = CreateSocket(kSocketUdp, AF_INET, 0);
        return handle_;
    case kSocketBroadcast:
        handle_ = CreateSocket(kSocketUdp, AF_INET, 0);
        address_ = MakeAddress(0xFFFFFFFFu, port);  // the host is not used
        return handle_;
    case kSocketMulticast: {
        // The resolved destination is handed to the outgoing-interface option as the system does.
        // The platform accepts only a local interface address there, so a group address is refused.
        uint32_t group = ResolveAddress(host, kSocketUdp);
        address_ = MakeAddress(group, port);
        handle_ = CreateSocket(kSocketUdp, AF_INET, 0);
        if (handle_ < 0) return -1;
        in_addr interfaceAddress{group};
        if (setsockopt(handle_, IPPROTO_IP, IP_MULTICAST_IF, &interfaceAddress, sizeof interfaceAddress) != 0)
            return -1;
        return handle_;
    }
    default: return handle_;
    }
}

int ArdekSocket::ConnectUdp(const char* host, int port) { return Connect(host, port, kSocketUdp); }
int ArdekSocket::ConnectBroadcast(const char* host, int port) { return Connect(host, port, kSocketBroadcast); }
int ArdekSocket::ConnectMulticast(const char* host, int port) { return Connect(host, port, kSocketMulticast); }

int ArdekSocket::Send(const void* data, int length) {
    if (handle_ < 0 || length < 0 || (!data && length > 0)) return -1;
    if (type_ == kSocketTcp) return static_cast<int>(send(handle_, data, static_cast<size_t>(length), MSG_NOSIGNAL));
    if (!IsDatagram(type_)) return 0;
    if (type_ == kSocketBroadcast) {
        int one = 1;
        setsockopt(handle_, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
    }
    return static_cast<int>(sendto(handle_, data, static_cast<size_t>(length), MSG_NOSIGNAL,
                                   reinterpret_cast<const sockaddr*>(&address_), kAddressLength));
}

int ArdekSocket::SendText(const char* text) {
    if (!text) return -1;
    return Send(text, static_cast<int>(std::strlen(text)));
}

int ArdekSocket::ReceiveInto(void* buffer, int size, sockaddr* from) {
    if (type_ == kSocketTcp || !from) return static_cast<int>(recv(handle_, buffer, static_cast<size_t>(size), 0));
    socklen_t length = kAddressLength;
    return static_cast<int>(recvfrom(handle_, buffer, static_cast<size_t>(size), 0, from, &length));
}

int ArdekSocket::Receive(void* buffer, int size, sockaddr* from) {
    if (handle_ < 0 || size < 0 || (!buffer && size > 0)) return -1;
    if (type_ != kSocketTcp && !IsDatagram(type_)) return 0;
    int n = ReceiveInto(buffer, size, from);
    if (n > 0) byteCounter_ += n;
    return n;
}

char* ArdekSocket::ReceiveAllocated(int* length, sockaddr* from) {
    if (handle_ < 0) return nullptr;
    char* block = static_cast<char*>(std::calloc(kReceiveStep + 1, 1));
    if (!block) return nullptr;
    int total = 0;
    int n = ReceiveInto(block, kReceiveStep, from);
    // Follow the handle's own mode: the stored flag says nothing about a socket made after it was
    // set, and a blocking socket would wait for ever at the end of the data.
    if (HandleIsNonBlocking(handle_)) {
        while (n > 0) {
            total += n;
            if (total >= kMaxAllocatedReceive) break;
            char* bigger = static_cast<char*>(std::realloc(block, static_cast<size_t>(total) + kReceiveStep + 1));
            if (!bigger) break;
            block = bigger;
            std::memset(block + total, 0, kReceiveStep + 1);
            n = ReceiveInto(block + total, kReceiveStep, from);
        }
    } else if (n > 0) {
        total = n;
    }
    block[total] = '\0';
    byteCounter_ += total;
    if (length) *length = total;
    return block;
}

int ArdekSocket::Reset() {
    Close();
    state_ = kSocketIdle;
    return 0;
}

int ArdekSocket::Accept(sockaddr* from) {
    if (state_ != kSocketServer || handle_ < 0) return -1;
    sockaddr* peer = from ? from : reinterpret_cast<sockaddr*>(&address_);
    socklen_t length = kAddressLength;
    // An accepted connection takes the listener's mode, as on the original platform.
    int flags = SOCK_CLOEXEC | (HandleIsNonBlocking(handle_) ? SOCK_NONBLOCK : 0);
    int connection = accept4(handle_, peer, &length, flags);
    if (connection < 0) return -1;  // the listener stays: a non-blocking server polls again
    close(handle_);
    handle_ = connection;
    return handle_;
}

sockaddr_in* ArdekSocket::GetPeerAddress(sockaddr* out) {
    if (state_ != kSocketServer) return nullptr;
    if (out) std::memcpy(out, &address_, kAddressLength);
    return &address_;
}

int ArdekSocket::ReservedFirst() { return 0; }
int ArdekSocket::ReservedSecond() { return 0; }

int ArdekSocket::Open(const char* path) {
    byteCounter_ = 0;
    if (!path) return -1;
    if (log_) log_->Close();
    else log_ = new FileIO();
    // The read position starts at the end: what an earlier session logged was not received now,
    // and must not be served as if it had been.
    const int size = log_->OpenWithMode(path, "a+");
    if (size >= 0) log_->Seek(0, 2);
    logStart_ = size > 0 ? size : 0;
    return size;
}

void ArdekSocket::AppendToLog(const void* data, int length) {
    if (!log_ || length <= 0) return;
    // A stream that was read from must be positioned before it is written to.
    log_->Seek(0, 2);
    log_->Write(data, length);
}

int ArdekSocket::Read(void* buffer, int size, int* got) {
    if (size < 0 || (!buffer && size > 0)) {
        if (got) *got = 0;
        return -1;
    }
    int result;
    int fromLog = 0;
    if (log_ && log_->GetSize() >= 0 && log_->Tell() - logStart_ < byteCounter_) {
        log_->Seek(0, 1);  // a stream that was written to must be positioned before it is read
        fromLog = log_->Read(buffer, size, nullptr);
        if (fromLog < 0) fromLog = 0;
    }
    if (fromLog == size && size > 0) {
        result = fromLog;
    } else {
        char* rest = static_cast<char*>(buffer) + fromLog;
        int n = Receive(rest, size - fromLog, nullptr);
        if (n > 0) AppendToLog(rest, n);
        result = n > 0 ? fromLog + n : (fromLog > 0 ? fromLog : n);
    }
    if (got) *got = result;
    return result;
}

void* ArdekSocket::ReadAllocated(int size, int* got) {
    int n = 0;
    char* block = ReceiveAllocated(&n, nullptr);
    if (block) AppendToLog(block, n);
    if (got) *got = n;
    return block;
}

int ArdekSocket::Seek(int offset, int origin) {
    if (log_) log_->Seek(offset, origin);
    return 0;
}

int ArdekSocket::Write(const void* data, int length) {
    if (length < 0) return SendText(static_cast<const char*>(data));
    return Send(data, length);
}

// The count is 64-bit, so that past 2 GiB it neither overflows nor stops the log comparison; the
// stream interface's int is held at its largest value.
int ArdekSocket::Tell() { return static_cast<int>(std::min<int64_t>(byteCounter_, INT32_MAX)); }
int ArdekSocket::GetSize() { return Tell(); }

int ArdekSocket::Close() {
    if (handle_ >= 0) close(handle_);
    handle_ = -1;
    if (log_) {
        log_->Close();
        delete log_;
        log_ = nullptr;
    }
    return 0;
}
