// The network table on loopback: slots and their refusals, the facade, receivers with their
// threads, peer lists with time-outs and the receiver mutexes.
#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "library/network/ArdekNetwork.h"
#include "library/network/ArdekNetworkPub.h"
#include "library/Globals.h"
#include "platform/base/Clock.h"
#include "tests/library/network/Loopback.h"

namespace {

// Sends one datagram whose first four bytes are id to 127.0.0.1:port.
void SendId(int fd, int port, int id, int length = 4) {
    sockaddr_in to = loopback::Address(port);
    char buf[8] = {};
    std::memcpy(buf, &id, sizeof id);
    sendto(fd, buf, static_cast<size_t>(length), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
}

std::vector<int> PeerIds(ArdekNetwork& net, int receiver) {
    int count = -1;
    PeerEntry* peers = net.GetPeers(receiver, &count);
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) ids.push_back(peers[i].id);
    std::free(peers);
    return ids;
}

TEST(Network, BadSlotsAndMissingTablesAreRefused) {
    ArdekNetwork withTables(16, 4), withoutTables(16, 4);
    withTables.CreateTables();
    struct Case {
        ArdekNetwork* net;
        SocketSlot slot;
    };
    char buf[4];
    int length = 0;
    for (Case c : {Case{&withTables, 16}, Case{&withTables, -1}, Case{&withoutTables, 0}}) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        ArdekNetwork& n = *c.net;
        EXPECT_EQ(n.GetSocket(c.slot), nullptr);
        EXPECT_EQ(n.GetSocketEntry(c.slot), nullptr);
        EXPECT_EQ(n.OpenTcpServer(c.slot, 0, 5), -1);
        EXPECT_EQ(n.OpenUdpServer(c.slot, 0, 5), -1);
        EXPECT_EQ(n.OpenBroadcastServer(c.slot, 0, 5), -1);
        EXPECT_EQ(n.OpenMulticastServer(c.slot, 0, 0, 5), -1);
        EXPECT_EQ(n.OpenMulticastServerByHost(c.slot, "127.0.0.1", 0, 5), -1);
        EXPECT_EQ(n.OpenTcpClient(c.slot, "127.0.0.1", 9), -1);
        EXPECT_EQ(n.OpenUdpClient(c.slot, "127.0.0.1", 9), -1);
        EXPECT_EQ(n.OpenBroadcastClient(c.slot, "127.0.0.1", 9), -1);
        EXPECT_EQ(n.OpenMulticastClient(c.slot, "127.0.0.1", 9), -1);
        EXPECT_EQ(n.CloseSocket(c.slot), -1);
        EXPECT_EQ(n.Send(c.slot, "x", 1), -1);
        EXPECT_EQ(n.SendText(c.slot, "x"), -1);
        EXPECT_EQ(n.Receive(c.slot, buf, 4, nullptr), -1);
        EXPECT_EQ(n.ReceiveAllocated(c.slot, &length, nullptr), nullptr);
        EXPECT_EQ(n.Accept(c.slot, nullptr), -1);
    }
    for (int r : {4, -1}) {
        EXPECT_EQ(withTables.StartReceiver(r, "127.0.0.1", 0, 3, nullptr, 1000), 1);
        EXPECT_EQ(withTables.StopReceiver(r), 1);
        EXPECT_EQ(withTables.TouchPeer(r, 1), nullptr);
        EXPECT_EQ(withTables.ClearPeers(r), 1);
        EXPECT_EQ(withTables.LockReceiver(r, 0), 1);
        EXPECT_EQ(withTables.UnlockReceiver(r), 1);
        int count = 9;
        EXPECT_EQ(withTables.GetPeers(r, &count), nullptr);
        EXPECT_EQ(count, 0);
    }
    EXPECT_EQ(withoutTables.StartReceiver(0, "127.0.0.1", 0, 3, nullptr, 1000), 1);
    EXPECT_EQ(withoutTables.StopReceiver(0), 1);
}

TEST(Network, IdleAndClosedSlotsRefuseTraffic) {
    ArdekNetwork net(16, 4);
    net.CreateTables();
    char buf[4];
    int length = 0;
    EXPECT_EQ(net.Send(2, "x", 1), -1) << "never opened";
    ASSERT_GE(net.OpenUdpClient(2, "127.0.0.1", 9), 0);
    EXPECT_EQ(net.CloseSocket(2), 0);
    EXPECT_EQ(net.GetSocket(2)->GetState(), kSocketClient) << "closing keeps the state";
    EXPECT_EQ(net.Send(2, "x", 1), -1);
    EXPECT_EQ(net.SendText(2, "x"), -1);
    EXPECT_EQ(net.Receive(2, buf, 4, nullptr), -1);
    EXPECT_EQ(net.ReceiveAllocated(2, &length, nullptr), nullptr);
    EXPECT_EQ(net.Accept(2, nullptr), -1);
}

TEST(Network, OpeningAUsedSlotResetsItFirst) {
    ArdekNetwork net(16, 4);
    net.CreateTables();
    ASSERT_GE(net.OpenTcpServer(0, 0, 5), 0);
    const int port = loopback::PortOf(net.GetSocket(0)->Handle());
    ASSERT_GE(net.OpenUdpServer(3, 0, 5), 0);
    EXPECT_GE(net.OpenTcpClient(3, "127.0.0.1", port), 0);
    EXPECT_EQ(net.GetSocket(3)->GetState(), kSocketClient);
    EXPECT_EQ(net.GetSocket(3)->GetSocketType(), kSocketTcp);
    EXPECT_GE(net.Accept(0, nullptr), 0);
    EXPECT_EQ(net.OpenMulticastServer(3, 0, 5000, 5), 0);
    EXPECT_EQ(net.GetSocket(3)->GetState(), kSocketIdle);
    EXPECT_EQ(net.GetSocket(3)->Handle(), -1);
    EXPECT_EQ(net.OpenMulticastServerByHost(3, "127.0.0.1", 5000, 5), 0);
}

TEST(Network, FacadeForwardsToTheNetwork) {
    ArdekNetwork net(16, 4);
    net.CreateTables();
    ArdekNetwork* saved = TheNetwork;
    TheNetwork = &net;
    ArdekNetworkPub facade;
    EXPECT_EQ(facade.OpenTcpServer(16, 0, 5), -1);
    EXPECT_EQ(facade.GetSocket(16), nullptr);
    EXPECT_EQ(facade.Send(1, "x", 1), -1);
    ASSERT_GE(facade.OpenTcpServer(0, 0, 5), 0);
    const int port = loopback::PortOf(facade.GetSocket(0)->Handle());
    ASSERT_GE(facade.OpenTcpClient(1, "127.0.0.1", port), 0);
    sockaddr_in from{};
    ASSERT_GE(facade.Accept(0, reinterpret_cast<sockaddr*>(&from)), 0);
    EXPECT_EQ(ntohs(from.sin_port), loopback::PortOf(facade.GetSocket(1)->Handle()));
    loopback::BoundReceives(facade.GetSocket(0)->Handle());
    loopback::BoundReceives(facade.GetSocket(1)->Handle());
    EXPECT_EQ(facade.SendText(1, "abc"), 3);
    EXPECT_EQ(facade.Send(1, "de", 2), 2);
    ASSERT_TRUE(loopback::WaitQueued(facade.GetSocket(0)->Handle(), 5));
    char buf[8] = {};
    EXPECT_EQ(facade.Receive(0, buf, 3, nullptr), 3);
    int length = 0;
    char* rest = facade.ReceiveAllocated(0, &length, nullptr);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(std::string(buf) + rest, "abcde");
    std::free(rest);
    EXPECT_EQ(facade.CloseSocket(1), 0);
    EXPECT_EQ(facade.SendText(1, "x"), -1);
    EXPECT_GE(facade.OpenUdpServer(2, 0, 5), 0);
    EXPECT_GE(facade.OpenBroadcastServer(3, 0, 5), 0);
    EXPECT_GE(facade.OpenUdpClient(4, "127.0.0.1", 9), 0);
    EXPECT_GE(facade.OpenBroadcastClient(5, "ignored", 9), 0);
    EXPECT_GE(facade.OpenMulticastClient(6, "127.0.0.1", 9), 0);
    EXPECT_EQ(facade.OpenMulticastServer(7, 0, 9, 5), 0);
    EXPECT_EQ(facade.OpenMulticastServerByHost(7, "127.0.0.1", 9, 5), 0);
    TheNetwork = saved;
}

TEST(Network, ReceiverKindFromAddress) {
    const struct {
        int kind;
        const char* host;
        int stored;
    } cases[] = {
        {5, "239.1.2.3", 4}, {5, "224.0.0.1", 4}, {5, "240.0.0.1", 3}, {5, "223.255.255.255", 3},
        {5, "127.0.0.1", 3}, {3, "239.1.2.3", 3}, {4, "127.0.0.1", 4},
    };
    ArdekNetwork net(16, 4);
    net.CreateTables();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.host) + " kind " + std::to_string(c.kind));
        ASSERT_EQ(net.StartReceiver(2, c.host, loopback::FreeUdpPort(), c.kind, nullptr, 1000), 0);
        ReceiverRecord* r = net.GetReceiverRecord(2);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->kind, c.stored);
        EXPECT_STREQ(r->mutexName, "ARDEKMUTEX_N2");
        EXPECT_EQ(r->backlog, 5);
        EXPECT_EQ(net.StopReceiver(2), 0);
        EXPECT_EQ(net.StopReceiver(2), 1) << "not running";
    }
}

TEST(Network, PeersAgeOutAfterTheirTimeOut) {
    platform::base::ManualClock clock(0xFFFFFE00u);  // the ages wrap past 2^32 on the way
    platform::base::InstallTestClock(&clock);
    ArdekNetwork net(16, 4);
    net.CreateTables();
    ASSERT_EQ(net.StartReceiver(1, "127.0.0.1", 0, 4, nullptr, 1000), 0);  // no socket: touched by hand

    int count = 9;
    EXPECT_EQ(net.GetPeers(1, &count), nullptr);
    EXPECT_EQ(count, 0);

    PeerEntry* seven = net.TouchPeer(1, 7);
    ASSERT_NE(seven, nullptr);
    clock.Advance(500);
    EXPECT_EQ(net.TouchPeer(1, 7), seven) << "the same entry";
    EXPECT_EQ(seven->lastSeen, clock.Now());
    clock.Advance(2000);
    net.TouchPeer(1, 8);
    EXPECT_EQ(PeerIds(net, 1), std::vector<int>{8}) << "7 is older than the time-out";

    // Dropping the head of three keeps the rest linked; an age equal to the time-out is kept.
    net.ClearPeers(1);
    net.TouchPeer(1, 1);
    clock.Advance(600);
    net.TouchPeer(1, 2);
    clock.Advance(100);
    net.TouchPeer(1, 3);
    clock.Advance(300);  // ages 1000, 400, 300
    net.TouchPeer(1, 3);
    EXPECT_EQ(PeerIds(net, 1), (std::vector<int>{1, 2, 3}));
    clock.Advance(1);
    net.TouchPeer(1, 3);
    EXPECT_EQ(PeerIds(net, 1), (std::vector<int>{2, 3}));
    clock.Advance(700);
    net.TouchPeer(1, 4);
    EXPECT_EQ(PeerIds(net, 1), (std::vector<int>{3, 4}));

    PeerEntry* copy = net.GetPeers(1, &count);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(copy[0].id, 3);
    EXPECT_EQ(copy[1].id, 4);
    std::free(copy);
    EXPECT_EQ(net.ClearPeers(1), 0);
    EXPECT_EQ(PeerIds(net, 1), std::vector<int>{});
    EXPECT_EQ(net.StopReceiver(1), 0);
    platform::base::InstallTestClock(nullptr);
}

// A flood of unseen ids keeps the list at its limit: each new one drops the peer seen longest ago.
TEST(Network, PeerListIsCappedDroppingThePeerSeenLongestAgo) {
    platform::base::ManualClock clock(1000);
    platform::base::InstallTestClock(&clock);
    ArdekNetwork net(16, 4);
    net.CreateTables();
    ASSERT_EQ(net.StartReceiver(0, "127.0.0.1", 0, 4, nullptr, 0xFFFFFFF0u), 0);  // no socket: touched by hand
    for (int id = 0; id < kMaxPeers; ++id, clock.Advance(1)) ASSERT_NE(net.TouchPeer(0, id), nullptr);
    net.TouchPeer(0, 0);  // seen again: now 1 is the one seen longest ago
    clock.Advance(1);
    ASSERT_NE(net.TouchPeer(0, 5000), nullptr);
    clock.Advance(1);
    ASSERT_NE(net.TouchPeer(0, 5001), nullptr);
    std::vector<int> expected;
    for (int id = 0; id < kMaxPeers; ++id)
        if (id != 1 && id != 2) expected.push_back(id);
    expected.push_back(5000);
    expected.push_back(5001);
    EXPECT_EQ(PeerIds(net, 0), expected);
    // The last entry dropped and appended again keeps the list linked.
    net.ClearPeers(0);
    for (int id = 0; id < kMaxPeers; ++id) net.TouchPeer(0, id);  // all seen at one time
    net.TouchPeer(0, 9000);
    EXPECT_EQ(PeerIds(net, 0).size(), size_t(kMaxPeers));
    EXPECT_EQ(PeerIds(net, 0).back(), 9000);
    EXPECT_EQ(net.StopReceiver(0), 0);
    platform::base::InstallTestClock(nullptr);
}

TEST(Network, ReceiverMutexResults) {
    ArdekNetwork net(16, 4);
    net.CreateTables();
    EXPECT_EQ(net.LockReceiver(0, 0), 1) << "no mutex before the first start";
    ASSERT_EQ(net.StartReceiver(0, "127.0.0.1", 0, 4, nullptr, 1000), 0);
    EXPECT_EQ(net.LockReceiver(0, 0), 0);
    EXPECT_EQ(net.LockReceiver(0, 0), 0) << "re-entrant";
    int otherLock = -5, otherUnlock = -5;
    std::thread other([&] {
        otherLock = net.LockReceiver(0, 0);
        otherUnlock = net.UnlockReceiver(0);
    });
    other.join();
    EXPECT_EQ(otherLock, 0x102);
    EXPECT_EQ(otherUnlock, 0) << "not the owner";
    EXPECT_NE(net.UnlockReceiver(0), 0);
    EXPECT_NE(net.UnlockReceiver(0), 0);
    EXPECT_EQ(net.UnlockReceiver(0), 0);
    EXPECT_EQ(net.StopReceiver(0), 0);
    EXPECT_EQ(net.LockReceiver(0, 0), 1);
    EXPECT_EQ(net.UnlockReceiver(0), 1);
}

TEST(Network, ReceiverTouchesAPeerPerDatagram) {
    ArdekNetwork net(16, 4);
    net.CreateTables();
    const int port = loopback::FreeUdpPort();
    ASSERT_EQ(net.StartReceiver(3, "127.0.0.1", port, 3, nullptr, 60000), 0);
    int sender = socket(AF_INET, SOCK_DGRAM, 0);
    std::vector<int> ids;
    // Datagrams sent before the receiver has bound its port are lost: send until both show.
    for (int i = 0; i < 2500 && ids.size() < 2; ++i) {
        SendId(sender, port, 11);
        SendId(sender, port, 99, 2);  // too short to name a peer
        SendId(sender, port, 12);
        usleep(2000);
        ids = PeerIds(net, 3);
    }
    close(sender);
    // The first datagrams may reach the port before it is bound, so either peer can come first.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{11, 12}));
    EXPECT_EQ(net.StopReceiver(3), 0);
    EXPECT_EQ(PeerIds(net, 3), std::vector<int>{}) << "stopping clears the peers";
}

std::atomic<int> callbackCalls{0};
int EndOnThirdCall(int a, int b, int c) { return ++callbackCalls == 3 ? 42 : 0; }

TEST(Network, ReceiverThreadEndsWithItsCallback) {
    // The thread's own body, run here: bad kinds, a failed listen, the callback's result.
    ArdekNetwork net(16, 4);
    net.CreateTables();
    EXPECT_EQ(net.RunReceiver(nullptr), -1);
    {
        ReceiverRecord r;
        r.kind = 7;
        EXPECT_EQ(net.RunReceiver(&r), 1);
    }
    {
        int holder = socket(AF_INET, SOCK_DGRAM, 0);  // bound without address reuse: the port is taken
        sockaddr_in a = loopback::Address(0);
        ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        ReceiverRecord r;
        r.kind = 3;
        r.port = htons(static_cast<uint16_t>(loopback::PortOf(holder)));
        r.callback = EndOnThirdCall;
        EXPECT_EQ(net.RunReceiver(&r), -1);
        close(holder);
    }
    {
        callbackCalls = 0;
        ReceiverRecord r;
        r.kind = 4;
        r.callback = EndOnThirdCall;
        EXPECT_EQ(net.RunReceiver(&r), 42);
        EXPECT_EQ(callbackCalls.load(), 3);
    }

    // On its own thread: it ends by itself, and a stop then finds it not running.
    callbackCalls = 0;
    ASSERT_EQ(net.StartReceiver(0, "127.0.0.1", loopback::FreeUdpPort(), 3, EndOnThirdCall, 1000), 0);
    ReceiverRecord* r = net.GetReceiverRecord(0);
    for (int i = 0; i < 2500 && r->running.load(); ++i) usleep(2000);
    EXPECT_FALSE(r->running.load());
    EXPECT_EQ(net.StopReceiver(0), 1);
    EXPECT_EQ(net.StartReceiver(0, "127.0.0.1", 0, 4, nullptr, 1000), 0) << "and can start again";
    EXPECT_EQ(net.StopReceiver(0), 0);
}

// Callbacks that stop or start their own receiver (receiver 1 of g_net) from its thread.
ArdekNetwork* g_net = nullptr;
std::atomic<int> g_selfResult{-1};
std::atomic<int> g_secondRunCalls{0};
int CountSecondRun(int, int, int) { return ++g_secondRunCalls == 3 ? 9 : 0; }
int CountForever(int, int, int) {
    ++g_secondRunCalls;
    return 0;
}
int StopsItself(int, int, int) {
    if (g_selfResult < 0) g_selfResult = g_net->StopReceiver(1);
    return 0;
}
int StartsItselfAgain(int, int, int) {
    if (g_selfResult < 0) g_selfResult = g_net->StartReceiver(1, "127.0.0.1", 0, 4, CountSecondRun, 1000);
    return 0;
}
int StartsItselfAgainForever(int, int, int) {
    if (g_selfResult < 0) g_selfResult = g_net->StartReceiver(1, "127.0.0.1", 0, 4, CountForever, 1000);
    return 0;
}

TEST(Network, ACallbackStopsOrStartsItsOwnReceiver) {
    ArdekNetwork net(16, 4);
    net.CreateTables();
    g_net = &net;
    const struct {
        const char* name;
        ReceiverCallback callback;
        bool endsByItself;   // else stopped from this thread
        int secondRunCalls;  // calls of the callback of the run started again (at least)
    } cases[] = {
        {"stops itself", StopsItself, true, 0},
        {"starts itself again; the new run ends", StartsItselfAgain, true, 3},
        {"starts itself again; stopped from outside", StartsItselfAgainForever, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_selfResult = -1;
        g_secondRunCalls = 0;
        ASSERT_EQ(net.StartReceiver(1, "127.0.0.1", 0, 4, c.callback, 1000), 0);
        ReceiverRecord* r = net.GetReceiverRecord(1);
        for (int i = 0; i < 2500 && (g_selfResult < 0 || g_secondRunCalls < c.secondRunCalls); ++i) usleep(2000);
        EXPECT_EQ(g_selfResult.load(), 0);
        EXPECT_GE(g_secondRunCalls.load(), c.secondRunCalls);
        if (c.endsByItself) {
            for (int i = 0; i < 2500 && r->running.load(); ++i) usleep(2000);
            EXPECT_FALSE(r->running.load());
            EXPECT_EQ(net.StopReceiver(1), 1) << "not running";
        } else {
            EXPECT_TRUE(r->running.load());
            EXPECT_EQ(net.StopReceiver(1), 0);
            EXPECT_FALSE(r->running.load());
        }
        if (c.secondRunCalls == 3 && c.endsByItself) {
            EXPECT_EQ(g_secondRunCalls.load(), 3) << "ended by its result";
        }
    }
    g_net = nullptr;
}

TEST(Network, ReceiverRestartsWhileOtherThreadsUseItsPeers) {
    ArdekNetwork net(16, 4);
    net.CreateTables();
    const int port = loopback::FreeUdpPort();
    std::atomic<bool> done{false};
    std::thread traffic([&] {
        int fd = socket(AF_INET, SOCK_DGRAM, 0);
        for (int i = 0; i < 100000 && !done.load(); ++i) {
            SendId(fd, port, i % 5);
            if (i % 16 == 0) usleep(200);
        }
        close(fd);
    });
    std::thread user([&] {
        for (int i = 0; i < 100000 && !done.load(); ++i) {
            net.TouchPeer(0, 100 + i % 3);
            int count = 0;
            PeerEntry* peers = net.GetPeers(0, &count);
            for (int k = 0; k < count; ++k) EXPECT_GE(peers[k].id, 0);
            std::free(peers);
            if (i % 7 == 0) net.ClearPeers(0);
        }
    });
    for (int round = 0; round < 20; ++round) {
        EXPECT_EQ(net.StartReceiver(0, "127.0.0.1", port, 3, nullptr, 1000), 0);
        usleep(3000);
        EXPECT_EQ(net.StopReceiver(0), 0);
    }
    ASSERT_EQ(net.StartReceiver(0, "127.0.0.1", port, 3, nullptr, 1000), 0);
    done = true;
    traffic.join();
    user.join();
    net.DestroyTables();  // stops the running receiver
    EXPECT_EQ(net.GetReceiverRecord(0), nullptr);
}

}  // namespace
