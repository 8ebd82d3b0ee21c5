// One IPv4 socket endpoint on POSIX sockets (standing in for a Windows Sockets endpoint): a TCP
// server or client, a UDP server or client, a UDP broadcast or multicast sender. Raw bytes, no
// framing. Also an ArdekIO stream that can mirror what it receives into a receive log (a FileIO).
// Used by the thread that owns the object; not locked. Sends never raise SIGPIPE.
#pragma once
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>

#include "library/files/ArdekIO.h"
#include "library/files/FileIO.h"

// SocketType values: what an ArdekSocket speaks.
using SocketType = int;
constexpr SocketType kSocketTcp = 1;  // the initial type
constexpr SocketType kSocketUdp = 2;
constexpr SocketType kSocketBroadcast = -3;  // UDP to 255.255.255.255
constexpr SocketType kSocketMulticast = -2;  // UDP to a group
constexpr SocketType kSocketKeepType = -1;   // Listen/Connect: keep the stored type

// SocketState values.
using SocketState = int;
constexpr SocketState kSocketServer = 0;
constexpr SocketState kSocketClient = 1;
constexpr SocketState kSocketIdle = 2;

// The IPv4 address (network byte order) of a dotted address or a host name; 0xFFFFFFFF (which is
// also the broadcast address) when the name is not found. socketType 1 or 2 selects stream or
// datagram look-ups. Any thread.
uint32_t ResolveAddress(const char* host, SocketType socketType);

class ArdekSocket : public ArdekIO {
public:
    // An allocating receive on a non-blocking socket gathers at most this many bytes; the rest
    // stays queued for the next receive.
    static constexpr int kMaxAllocatedReceive = 1 << 20;

    ArdekSocket();
    ArdekSocket(const ArdekSocket&) = delete;
    ArdekSocket& operator=(const ArdekSocket&) = delete;

    // The stream face.
    // Opens (or reopens) the receive log at path for appending and reading; its size or -1
    // (no path: -1). Resets the byte counter. Reading starts at the log's end: bytes already in it
    // are replayed only after a Seek back.
    int Open(const char* path) override;
    // Delivers up to size bytes: from the log when its read position is behind the byte counter
    // (after a Seek back), the rest from the network (appended to the log). Count, or -1.
    int Read(void* buffer, int size, int* got) override;
    // ReceiveAllocated without a from record, appended to the log; *got its length. size unused.
    void* ReadAllocated(int size, int* got) override;
    // Moves the log's read position when there is a log; 0.
    int Seek(int offset, int origin) override;
    // length < 0: SendText(data); else Send(data, length).
    int Write(const void* data, int length) override;
    // The byte counter (bytes received since the last Open or socket creation), held at INT_MAX
    // beyond it; the count itself is 64-bit.
    int Tell() override;
    int GetSize() override;
    // Closes the socket handle and the log; the state is kept (Reset makes it idle). 0.
    int Close() override;
    ~ArdekSocket() override;

    // A new socket of the type (1 stream, 2/-2/-3 datagram; any other type: none), not stored;
    // the handle or -1. Resets the byte counter.
    virtual int CreateSocket(SocketType type, int family, int protocol);
    // The calling thread's last socket error (errno).
    virtual int GetLastSocketError();
    // Stores the type; 0, or 1 (unchanged) when the socket is not idle.
    virtual int SetSocketType(SocketType type);
    // The type, with broadcast and multicast reported as UDP (2).
    virtual SocketType GetSocketType();
    virtual SocketState GetState();
    // Stores the flag and applies it to the current handle; 0.
    virtual int SetNonBlocking(int on);
    // Idle only: becomes a server (also when a later step fails) bound to every local address at
    // port; TCP also listens. The handle, or -1.
    virtual int Listen(int port, int backlog, SocketType type);
    // Listen(port, backlog, broadcast): a UDP socket bound to the port.
    virtual int ListenBroadcast(int port, int backlog);
    // Resets the byte counter; makes no socket and leaves the state. 0.
    virtual int ListenMulticast(uint32_t address, int port, int backlog);
    virtual int ListenMulticastByHost(const char* host, int port, int backlog);
    // Idle only: becomes a client (also when a later step fails). TCP connects; UDP, broadcast and
    // multicast keep the destination for their sends. The handle, or -1.
    virtual int Connect(const char* host, int port, SocketType type);
    virtual int ConnectUdp(const char* host, int port);
    virtual int ConnectBroadcast(const char* host, int port);
    virtual int ConnectMulticast(const char* host, int port);
    // Bytes sent; -1 on failure, without a socket or for a negative length; 0 for an unknown type.
    virtual int Send(const void* data, int length);
    // Send(text, its length).
    virtual int SendText(const char* text);
    // Bytes received, 0 when the peer closed, -1 on failure, without a socket or for a negative
    // size. A UDP socket given a from record (16 bytes) receives the sender's address into it.
    virtual int Receive(void* buffer, int size, sockaddr* from);
    // A new zero-terminated block (freed with free) with one read of up to 1024 bytes, or on a
    // non-blocking socket everything waiting (up to kMaxAllocatedReceive); *length the byte count.
    // Null without a socket (length not set).
    virtual char* ReceiveAllocated(int* length, sockaddr* from);
    // Close, then idle; 0.
    virtual int Reset();
    // Server only: takes one connection, which the object then stands for (the listening socket is
    // closed). With no from record the peer's address goes to the address record. The handle, or
    // -1 (the listener is kept, so a non-blocking server can poll again).
    virtual int Accept(sockaddr* from);
    // Server only: copies the address record to out (when given) and returns it; else null.
    virtual sockaddr_in* GetPeerAddress(sockaddr* out);
    virtual int ReservedFirst();
    virtual int ReservedSecond();

    // The socket handle (-1 none), for the owner's poll and shutdown.
    int Handle() const { return handle_; }

private:
    int ReceiveInto(void* buffer, int size, sockaddr* from);  // one recv/recvfrom, no checks
    void AppendToLog(const void* data, int length);

    SocketState state_ = kSocketIdle;
    int handle_ = -1;
    SocketType type_ = kSocketTcp;
    int backlog_ = 0;
    sockaddr_in address_{};
    unsigned long nonBlocking_ = 0;
    int64_t byteCounter_ = 0;
    FileIO* log_ = nullptr;
    int64_t logStart_ = 0;  // the log's size when it was opened: where this session's bytes begin
};
