#include "library/network/ArdekNetwork.h"

#include <poll.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/base/Clock.h"
#include "platform/base/Mutex.h"

namespace {

// How long a receiver thread waits for a datagram before it looks at its stop flag and calls its
// callback again.
constexpr int kReceiverPassMs = 10;
// The largest datagram a receiver reads; longer ones are cut.
constexpr int kReceiverDatagram = 2048;

// Locks a receiver's named mutex (when it has one) and its peer guard for one peer operation.
class PeerLock {
public:
    PeerLock(std::shared_ptr<platform::base::NamedMutex> m, std::recursive_mutex& guard)
        : mutex_(std::move(m)), guard_(guard) {
        if (mutex_) {
            uint32_t w = mutex_->Lock(platform::base::kInfinite);
            owned_ = w == platform::base::kWaitObject0 || w == platform::base::kWaitAbandoned;
        }
        guard_.lock();
    }
    ~PeerLock() {
        guard_.unlock();
        if (owned_) mutex_->Unlock();
    }
    PeerLock(const PeerLock&) = delete;
    PeerLock& operator=(const PeerLock&) = delete;

private:
    std::shared_ptr<platform::base::NamedMutex> mutex_;
    std::recursive_mutex& guard_;
    bool owned_ = false;
};

// The receiver whose thread this is: its callback may stop or start that receiver, and the thread
// cannot wait for itself.
thread_local ReceiverRecord* t_ownReceiver = nullptr;

int ReceiverThreadEntry(ReceiverRecord* record) {
    if (!record) return -1;
    t_ownReceiver = record;
    int result = 0;
    for (;;) {
        result = record->owner->RunReceiver(record);
        // Started again by its own callback: the new run goes on on this thread.
        std::lock_guard lock(record->state);
        if (!record->restart) break;
        record->restart = false;
        record->stop.store(false);
    }
    record->running.store(false);
    return result;
}

}  // namespace

ArdekNetwork::ArdekNetwork(unsigned socketSlots, unsigned receiverSlots)
    : socketCount_(socketSlots), receiverCount_(receiverSlots) {}

ArdekNetwork::~ArdekNetwork() { DestroyTables(); }

int ArdekNetwork::SetDefaults() {
    DestroyTables();
    socketCount_ = kDefaultSockets;
    receiverCount_ = kDefaultReceivers;
    return 0;
}

int ArdekNetwork::CreateTables() {
    DestroyTables();
    receivers_ = new ReceiverRecord[receiverCount_];
    for (unsigned i = 0; i < receiverCount_; ++i) {
        receivers_[i].number = static_cast<int>(i);
        receivers_[i].owner = this;
    }
    sockets_ = new ArdekSocket*[socketCount_];
    for (unsigned i = 0; i < socketCount_; ++i) sockets_[i] = new (std::nothrow) ArdekSocket();
    return 0;
}

int ArdekNetwork::DestroyTables() {
    if (receivers_) {
        for (unsigned i = 0; i < receiverCount_; ++i) StopReceiver(static_cast<int>(i));
        for (unsigned i = 0; i < receiverCount_; ++i) ClearPeers(static_cast<int>(i));
        delete[] receivers_;
        receivers_ = nullptr;
    }
    if (sockets_) {
        for (unsigned i = 0; i < socketCount_; ++i) delete sockets_[i];
        delete[] sockets_;
        sockets_ = nullptr;
    }
    return 0;
}

ArdekSocket* ArdekNetwork::GetSocket(SocketSlot slot) {
    if (!sockets_ || static_cast<unsigned>(slot) >= socketCount_) return nullptr;
    return sockets_[slot];
}

ArdekSocket* ArdekNetwork::GetSocketEntry(SocketSlot slot) { return GetSocket(slot); }

ArdekSocket* ArdekNetwork::ResetForOpen(SocketSlot slot) {
    ArdekSocket* s = GetSocket(slot);
    if (s && s->GetState() != kSocketIdle) s->Reset();
    return s;
}

int ArdekNetwork::OpenTcpServer(SocketSlot slot, int port, int backlog) {
    ArdekSocket* s = ResetForOpen(slot);
    return s ? s->Listen(port, backlog, kSocketTcp) : -1;
}

int ArdekNetwork::OpenUdpServer(SocketSlot slot, int port, int backlog) {
    ArdekSocket* s = ResetForOpen(slot);
    return s ? s->Listen(port, backlog, kSocketUdp) : -1;
}

int ArdekNetwork::OpenBroadcastServer(SocketSlot slot, int port, int backlog) {
    ArdekSocket* s = ResetForOpen(slot);
    return s ? s->ListenBroadcast(port, backlog) : -1;
}

int ArdekNetwork::OpenMulticastServer(SocketSlot slot, uint32_t address, int port, int backlog) {
    ArdekSocket* s = ResetForOpen(slot);
    return s ? s->ListenMulticast(address, port, backlog) : -1;
}

int ArdekNetwork::OpenMulticastServerByHost(SocketSlot slot, const char* host, int port, int backlog) {
    ArdekSocket* s = ResetForOpen(slot);
    return s ? s->ListenMulticastByHost(host, port, backlog) : -1;
}

int ArdekNetwork::OpenTcpClient(SocketSlot slot, const char* host, int port) {
    ArdekSocket* s = ResetForOpen(slot);
    return s ? s->Connect(host, port, kSocketTcp) : -1;
}

int ArdekNetwork::OpenUdpClient(SocketSlot slot, const char* host, int port) {
    ArdekSocket* s = ResetForOpen(slot);
    return s ? s->ConnectUdp(host, port) : -1;
}

int ArdekNetwork::OpenBroadcastClient(SocketSlot slot, const char* host, int port) {
    ArdekSocket* s = ResetForOpen(slot);
    return s ? s->ConnectBroadcast(host, port) : -1;
}

int ArdekNetwork::OpenMulticastClient(SocketSlot slot, const char* host, int port) {
    ArdekSocket* s = ResetForOpen(slot);
    return s ? s->ConnectMulticast(host, port) : -1;
}

int ArdekNetwork::CloseSocket(SocketSlot slot) {
    ArdekSocket* s = GetSocket(slot);
    return s ? s->Close() : -1;
}

int ArdekNetwork::Send(SocketSlot slot, const void* data, int length) {
    ArdekSocket* s = GetSocket(slot);
    return s && s->GetState() != kSocketIdle ? s->Send(data, length) : -1;
}

int ArdekNetwork::SendText(SocketSlot slot, const char* text) {
    ArdekSocket* s = GetSocket(slot);
    return s && s->GetState() != kSocketIdle ? s->SendText(text) : -1;
}

int ArdekNetwork::Receive(SocketSlot slot, void* buffer, int size, sockaddr* from) {
    ArdekSocket* s = GetSocket(slot);
    return s && s->GetState() != kSocketIdle ? s->Receive(buffer, size, from) : -1;
}

char* ArdekNetwork::ReceiveAllocated(SocketSlot slot, int* length, sockaddr* from) {
    ArdekSocket* s = GetSocket(slot);
    return s && s->GetState() != kSocketIdle ? s->ReceiveAllocated(length, from) : nullptr;
}

int ArdekNetwork::Accept(SocketSlot slot, sockaddr* from) {
    ArdekSocket* s = GetSocket(slot);
    return s && s->GetState() != kSocketIdle ? s->Accept(from) : -1;
}

ReceiverRecord* ArdekNetwork::Receiver(int receiver) const {
    if (!receivers_ || static_cast<unsigned>(receiver) >= receiverCount_) return nullptr;
    return &receivers_[receiver];
}

std::shared_ptr<platform::base::NamedMutex> ArdekNetwork::MutexOf(ReceiverRecord* r) {
    std::lock_guard lock(r->state);
    return r->mutex;
}

int ArdekNetwork::StartReceiver(int receiver, const char* host, int port, int kind, ReceiverCallback callback,
                                uint32_t timeoutMs) {
    ReceiverRecord* r = Receiver(receiver);
    if (!r) return 1;
    // From the receiver's own callback the thread stays: its run ends when the callback returns and
    // it runs the receiver again with what is set here.
    const bool own = t_ownReceiver == r;
    if (r->running.load()) StopReceiver(receiver);
    if (!own && r->thread.joinable()) r->thread.join();  // a thread that ended by itself

    r->backlog = 5;
    r->port = htons(static_cast<uint16_t>(port));
    r->address = ResolveAddress(host, kSocketUdp);
    r->callback = callback;
    if (kind == kReceiverChooseKind) {
        const unsigned char first = reinterpret_cast<const unsigned char*>(&r->address)[0];
        kind = (first >= 224 && first <= 239) ? kReceiverMulticast : kReceiverBroadcast;
    }
    r->kind = kind;
    ClearPeers(receiver);  // the list starts empty (peers touched while stopped are freed, not lost)
    {
        std::lock_guard guard(r->peerGuard);
        r->timeout = timeoutMs;
    }
    std::snprintf(r->mutexName, sizeof r->mutexName, "ARDEKMUTEX_N%d", receiver);
    {
        std::lock_guard lock(r->state);
        r->mutex.reset();
        r->mutex = platform::base::NamedMutex::Open(r->mutexName);
    }
    if (own) {
        std::lock_guard lock(r->state);
        r->restart = true;
        return 0;
    }
    r->stop.store(false);
    r->running.store(true);
    try {
        r->thread = std::thread(ReceiverThreadEntry, r);
        r->threadId = r->thread.get_id();
    } catch (const std::system_error&) {
        r->running.store(false);
    }
    return 0;
}

int ArdekNetwork::StopReceiver(int receiver) {
    ReceiverRecord* r = Receiver(receiver);
    if (!r) return 1;
    // Called by the receiver's own callback: the stop is set and the thread ends once the callback
    // returns; it cannot be joined from itself.
    const bool own = t_ownReceiver == r;
    if (!r->running.load()) {
        if (!own && r->thread.joinable()) r->thread.join();
        return 1;
    }
    // Ask the thread to end and wake it: a shut-down socket ends a waiting receive at once. The
    // thread is joined before its peers and mutex go, so it never meets them half-released.
    {
        std::lock_guard lock(r->state);
        r->stop.store(true);
        r->restart = false;
        if (r->socket && r->socket->Handle() >= 0) shutdown(r->socket->Handle(), SHUT_RDWR);
    }
    r->wake.notify_all();
    if (!own && r->thread.joinable()) r->thread.join();
    ClearPeers(receiver);
    {
        std::lock_guard lock(r->state);
        r->mutex.reset();
    }
    return 0;
}

int ArdekNetwork::RunReceiver(ReceiverRecord* r) {
    if (!r) return -1;
    if (r->kind != kReceiverBroadcast && r->kind != kReceiverMulticast) return 1;
    ArdekSocket* socket = new (std::nothrow) ArdekSocket();
    if (!socket) return 2;
    const int port = ntohs(r->port);
    int listened = r->kind == kReceiverBroadcast ? socket->ListenBroadcast(port, r->backlog)
                                                 : socket->ListenMulticast(r->address, port, r->backlog);
    // Published once its handle is set, for StopReceiver to shut it down.
    {
        std::lock_guard lock(r->state);
        r->socket = socket;
    }
    // A broadcast listen gives its handle, a multicast one 0 (it makes no socket): both run.
    int result = listened < 0 ? listened : ReceiverLoop(r, socket);
    {
        std::lock_guard lock(r->state);
        r->socket = nullptr;
    }
    delete socket;
    return result;
}

int ArdekNetwork::ReceiverLoop(ReceiverRecord* r, ArdekSocket* socket) {
    char datagram[kReceiverDatagram];
    while (!r->stop.load()) {
        const int fd = socket->Handle();
        if (fd >= 0) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, kReceiverPassMs) > 0 && !r->stop.load()) {
                sockaddr_in from{};
                int n = socket->Receive(datagram, sizeof datagram, reinterpret_cast<sockaddr*>(&from));
                // A datagram names its sender by the int in its first four bytes.
                if (n >= 4) {
                    int id;
                    std::memcpy(&id, datagram, sizeof id);
                    TouchPeerUnlessStopped(r, id);
                }
            }
        } else {
            std::unique_lock lock(r->state);
            r->wake.wait_for(lock, std::chrono::milliseconds(kReceiverPassMs), [r] { return r->stop.load(); });
        }
        if (r->stop.load()) break;
        if (r->callback) {
            int c = r->callback(0, 0, 0);
            if (c != 0) return c;
        }
    }
    return 1;
}

void ArdekNetwork::TouchPeerUnlessStopped(ReceiverRecord* r, int id) {
    // The mutex is taken in bounded waits, so that a stop asked by a thread that holds the mutex
    // is not kept waiting for this thread.
    auto m = MutexOf(r);
    bool owned = false;
    while (m && !r->stop.load()) {
        uint32_t w = m->Lock(kReceiverPassMs);
        if (w == platform::base::kWaitObject0 || w == platform::base::kWaitAbandoned) {
            owned = true;
            break;
        }
        if (w != platform::base::kWaitTimeout) break;
    }
    if (!m || owned) TouchPeer(r->number, id);
    if (owned) m->Unlock();
}

PeerEntry* ArdekNetwork::TouchPeer(int receiver, int id) {
    ReceiverRecord* r = Receiver(receiver);
    if (!r) return nullptr;
    PeerLock lock(MutexOf(r), r->peerGuard);
    const uint32_t now = platform::base::TimeGetTime();
    PeerEntry* found = nullptr;
    PeerEntry* last = nullptr;
    PeerEntry** link = &r->peers;
    PeerEntry** oldest = nullptr;  // the link to the kept entry seen longest ago
    while (PeerEntry* e = *link) {
        const uint32_t age = static_cast<uint32_t>(now - e->lastSeen);
        if (e->id == id) {
            found = e;
        } else if (age > r->timeout) {
            *link = e->next;
            std::free(e);
            --r->peerCount;
            continue;
        } else if (!oldest || age > static_cast<uint32_t>(now - (*oldest)->lastSeen)) {
            oldest = link;
        }
        last = e;
        link = &e->next;
    }
    if (!found && r->peerCount >= kMaxPeers && oldest) {
        PeerEntry* dropped = *oldest;
        *oldest = dropped->next;
        if (last == dropped) {  // the last entry went: find the new last
            last = nullptr;
            for (PeerEntry* e = r->peers; e; e = e->next) last = e;
        }
        std::free(dropped);
        --r->peerCount;
    }
    if (!found) {
        found = static_cast<PeerEntry*>(std::calloc(1, sizeof(PeerEntry)));
        if (!found) return nullptr;
        found->id = id;
        if (last) last->next = found;
        else r->peers = found;
        ++r->peerCount;
    }
    found->lastSeen = platform::base::TimeGetTime();
    return found;
}

PeerEntry* ArdekNetwork::GetPeers(int receiver, int* count) {
    ReceiverRecord* r = Receiver(receiver);
    if (count) *count = 0;
    if (!r) return nullptr;
    PeerLock lock(MutexOf(r), r->peerGuard);
    // The count is read under the lock, so the copy cannot outgrow the array.
    const int n = r->peerCount;
    if (n <= 0) return nullptr;
    auto* copy = static_cast<PeerEntry*>(std::calloc(static_cast<size_t>(n), sizeof(PeerEntry)));
    if (!copy) return nullptr;
    int i = 0;
    for (PeerEntry* e = r->peers; e && i < n; e = e->next) copy[i++] = *e;
    if (count) *count = i;
    return copy;
}

int ArdekNetwork::ClearPeers(int receiver) {
    ReceiverRecord* r = Receiver(receiver);
    if (!r) return 1;
    PeerLock lock(MutexOf(r), r->peerGuard);
    PeerEntry* e = r->peers;
    while (e) {
        PeerEntry* next = e->next;
        std::free(e);
        e = next;
    }
    r->peers = nullptr;
    r->peerCount = 0;
    return 0;
}

int ArdekNetwork::LockReceiver(int receiver, uint32_t milliseconds) {
    ReceiverRecord* r = Receiver(receiver);
    if (!r) return 1;
    auto m = MutexOf(r);
    if (!m) return 1;
    return static_cast<int>(m->Lock(milliseconds));
}

int ArdekNetwork::UnlockReceiver(int receiver) {
    ReceiverRecord* r = Receiver(receiver);
    if (!r) return 1;
    auto m = MutexOf(r);
    if (!m) return 1;
    return m->Unlock() ? 1 : 0;
}
