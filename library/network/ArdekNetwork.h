// The network object (TheNetwork): 16 socket slots, each an ArdekSocket, and 4 receivers, each a
// thread of its own that listens for broadcast (or multicast) datagrams and keeps a list of peers
// with a time-out, guarded by an in-process named mutex "ARDEKMUTEX_N<receiver>".
// The socket slots are used from the thread that calls the network facade (the main thread) and
// are not locked. Receivers are started and stopped on the main thread; their peer lists may be
// read, touched and cleared from any thread.
// Limits: a receiver is stopped cooperatively (its socket is shut down and its thread joined), so
// a callback that never returns keeps StopReceiver waiting. Mutexes are not shared with other
// processes.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "library/network/ArdekSocket.h"

namespace platform::base {
class NamedMutex;
}

using SocketSlot = int;
// A receiver's callback, called by its thread with three zeros after each datagram or idle pass;
// a nonzero result ends the thread with that value.
using ReceiverCallback = int (*)(int, int, int);

// Receiver kinds.
constexpr int kReceiverBroadcast = 3;
constexpr int kReceiverMulticast = 4;
constexpr int kReceiverChooseKind = 5;  // StartReceiver: 4 for a 224..239 address, else 3

// Most peers a receiver lists; a new id beyond them drops the peer seen longest ago, so that a
// flood of unseen ids cannot grow the list (and each datagram's walk of it) without bound.
constexpr int kMaxPeers = 256;

struct PeerEntry {
    int id;
    uint32_t lastSeen;  // TimeGetTime milliseconds
    PeerEntry* next;
};

class ArdekNetwork;

struct ReceiverRecord {
    // Set from start until the thread ends (the thread clears it last): "the thread handle".
    std::atomic<bool> running{false};
    std::thread thread;  // joined by the next start or stop
    std::thread::id threadId;
    uint32_t address = 0;  // network byte order
    uint16_t port = 0;     // network byte order
    int backlog = 0;
    int kind = 0;
    ReceiverCallback callback = nullptr;
    PeerEntry* peers = nullptr;
    int peerCount = 0;
    std::shared_ptr<platform::base::NamedMutex> mutex;
    char mutexName[16] = {};
    uint32_t timeout = 0;           // milliseconds
    ArdekSocket* socket = nullptr;  // made and deleted by the receiver's thread

    int number = 0;
    ArdekNetwork* owner = nullptr;
    std::atomic<bool> stop{false};
    bool restart = false;            // under state: started again by its own callback, to run on this thread
    std::mutex state;                // guards mutex and socket between threads (short holds)
    std::condition_variable wake;    // with state: a stop for an idle multicast receiver
    std::recursive_mutex peerGuard;  // peers, peerCount, timeout: also when there is no named mutex
};

class ArdekNetwork {
public:
    static constexpr unsigned kDefaultSockets = 16;
    static constexpr unsigned kDefaultReceivers = 4;

    ArdekNetwork(unsigned socketSlots = kDefaultSockets, unsigned receiverSlots = kDefaultReceivers);
    ArdekNetwork(const ArdekNetwork&) = delete;
    ArdekNetwork& operator=(const ArdekNetwork&) = delete;
    // DestroyTables.
    virtual ~ArdekNetwork();
    // Counts 16 and 4, no tables (tables that exist are destroyed first); 0.
    virtual int SetDefaults();
    // Makes the receiver table and one idle TCP socket per slot (a slot is left null when its
    // object cannot be made); 0.
    virtual int CreateTables();
    // Stops every receiver, deletes every socket; 0.
    virtual int DestroyTables();

    // Slot operations: a bad slot (at or above the count, no table, or no object) gives -1 (null).
    virtual ArdekSocket* GetSocket(SocketSlot slot);
    virtual ArdekSocket* GetSocketEntry(SocketSlot slot);
    // The open operations reset a slot that is not idle first; the socket operation's result.
    virtual int OpenTcpServer(SocketSlot slot, int port, int backlog);
    virtual int OpenUdpServer(SocketSlot slot, int port, int backlog);
    virtual int OpenBroadcastServer(SocketSlot slot, int port, int backlog);
    virtual int OpenMulticastServer(SocketSlot slot, uint32_t address, int port, int backlog);
    virtual int OpenMulticastServerByHost(SocketSlot slot, const char* host, int port, int backlog);
    virtual int OpenTcpClient(SocketSlot slot, const char* host, int port);
    virtual int OpenUdpClient(SocketSlot slot, const char* host, int port);
    virtual int OpenBroadcastClient(SocketSlot slot, const char* host, int port);
    virtual int OpenMulticastClient(SocketSlot slot, const char* host, int port);
    // Closes the slot's socket and keeps its state; 0.
    virtual int CloseSocket(SocketSlot slot);
    // On an idle slot these give -1 (null) as well; else the socket's operation.
    virtual int Send(SocketSlot slot, const void* data, int length);
    virtual int SendText(SocketSlot slot, const char* text);
    virtual int Receive(SocketSlot slot, void* buffer, int size, sockaddr* from);
    virtual char* ReceiveAllocated(SocketSlot slot, int* length, sockaddr* from);
    virtual int Accept(SocketSlot slot, sockaddr* from);

    // Receivers: a bad receiver (at or above the count) or no table gives 1.
    // Starts receiver n (a running one is stopped first) on host's address at port. 0 started.
    // Called from the receiver's own callback, the new run follows on the same thread once the
    // callback returns.
    virtual int StartReceiver(int receiver, const char* host, int port, int kind, ReceiverCallback callback,
                              uint32_t timeoutMs);
    // Stops the thread (its socket is shut down, the thread joined), clears the peers and closes
    // the mutex. 0; 1 also when the receiver is not running. From the receiver's own callback the
    // thread is not joined: it ends when the callback returns.
    virtual int StopReceiver(int receiver);
    // The receiver thread's body: 1 bad kind, 2 no socket object, -1 the listen failed, else the
    // callback's nonzero result, or 1 when stopped.
    virtual int RunReceiver(ReceiverRecord* record);
    // A new array (freed with free) of copies of the peers in list order, *count their number;
    // null when there are none (or for a bad receiver, *count 0).
    virtual PeerEntry* GetPeers(int receiver, int* count);
    // Finds or appends the peer id, dropping other peers older than the time-out (and, when the
    // list holds kMaxPeers, the one seen longest ago), and stamps it with the time. The entry (null for a bad receiver); it stays valid only while the caller
    // holds LockReceiver, since another thread may clear the list.
    virtual PeerEntry* TouchPeer(int receiver, int id);
    // Frees every peer; 0.
    virtual int ClearPeers(int receiver);
    // Waits for the receiver's mutex: 0 owned, 128 abandoned, 258 timed out, -1 failed; 1 without
    // a mutex (not running since its last stop).
    virtual int LockReceiver(int receiver, uint32_t milliseconds);
    // Releases it: nonzero released, 0 not owned; 1 without a mutex.
    virtual int UnlockReceiver(int receiver);

    // The receiver's record (what RunReceiver runs on); null for a bad receiver or no table.
    ReceiverRecord* GetReceiverRecord(int receiver) const { return Receiver(receiver); }

private:
    ReceiverRecord* Receiver(int receiver) const;
    int ReceiverLoop(ReceiverRecord* r, ArdekSocket* socket);
    void TouchPeerUnlessStopped(ReceiverRecord* r, int id);
    ArdekSocket* ResetForOpen(SocketSlot slot);
    std::shared_ptr<platform::base::NamedMutex> MutexOf(ReceiverRecord* r);

    unsigned socketCount_;
    unsigned receiverCount_;
    ReceiverRecord* receivers_ = nullptr;
    ArdekSocket** sockets_ = nullptr;
};
