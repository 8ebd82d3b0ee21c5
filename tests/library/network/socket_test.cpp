// Sockets on loopback: the state machine, TCP and UDP exchanges, blocking and non-blocking modes,
// allocating receives, the receive log and the refusals.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "library/network/ArdekSocket.h"
#include "tests/library/network/Loopback.h"

namespace {

// A connected pair: a client and the server object that accepted it.
struct TcpPair {
    ArdekSocket server;
    ArdekSocket client;
    int port = -1;
    bool Make(bool serverNonBlocking = false) {
        if (server.Listen(0, 5, kSocketTcp) < 0) return false;
        port = loopback::PortOf(server.Handle());
        if (serverNonBlocking) server.SetNonBlocking(1);
        if (client.Connect("127.0.0.1", port, kSocketTcp) < 0) return false;
        if (serverNonBlocking && !loopback::WaitReadable(server.Handle(), 5000)) return false;
        if (server.Accept(nullptr) < 0) return false;
        loopback::BoundReceives(server.Handle());
        loopback::BoundReceives(client.Handle());
        return true;
    }
};

TEST(Socket, ResolveAddressTakesDottedAddressesAsTheyAre) {
    EXPECT_EQ(ResolveAddress("127.0.0.1", kSocketTcp), htonl(INADDR_LOOPBACK));
    EXPECT_EQ(ResolveAddress("127.1.2.3", kSocketUdp), htonl(0x7F010203u));
    EXPECT_EQ(ResolveAddress("255.255.255.255", kSocketUdp), 0xFFFFFFFFu);
    EXPECT_EQ(ResolveAddress(nullptr, kSocketUdp), 0xFFFFFFFFu);
}

TEST(Socket, StateMachine) {
    // A TCP port that refuses connections: bound, never listening.
    int holder = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in any = loopback::Address(0);
    ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    const int refusing = loopback::PortOf(holder);

    using Op = std::function<int(ArdekSocket&)>;
    const Op toServer = [](ArdekSocket& s) { return s.Listen(0, 5, kSocketTcp); };
    const Op toClient = [](ArdekSocket& s) { return s.ConnectUdp("127.0.0.1", 9); };
    const Op stayIdle = [](ArdekSocket&) { return 0; };
    constexpr int kHandle = 1000;  // the result is a socket handle (>= 0)
    const struct {
        const char* name;
        Op setup;
        Op op;
        int result;
        SocketState state;
    } cases[] = {
        {"listen on idle", stayIdle, toServer, kHandle, kSocketServer},
        {"listen twice", toServer, toServer, -1, kSocketServer},
        {"connect on server", toServer, [](ArdekSocket& s) { return s.Connect("127.0.0.1", 9, kSocketUdp); }, -1,
         kSocketServer},
        {"close keeps server", toServer, [](ArdekSocket& s) { return s.Close(); }, 0, kSocketServer},
        {"listen after close",
         [](ArdekSocket& s) {
             s.Listen(0, 5, kSocketTcp);
             return s.Close();
         },
         toServer, -1, kSocketServer},
        {"reset server", toServer, [](ArdekSocket& s) { return s.Reset(); }, 0, kSocketIdle},
        {"listen after reset",
         [](ArdekSocket& s) {
             s.Listen(0, 5, kSocketTcp);
             return s.Reset();
         },
         toServer, kHandle, kSocketServer},
        {"multicast server makes nothing", stayIdle, [](ArdekSocket& s) { return s.ListenMulticast(0, 5000, 5); }, 0,
         kSocketIdle},
        {"udp client", stayIdle, toClient, kHandle, kSocketClient},
        {"connect type 0", stayIdle, [](ArdekSocket& s) { return s.Connect("127.0.0.1", 9, 0); }, -1, kSocketClient},
        {"tcp connect refused", stayIdle,
         [refusing](ArdekSocket& s) { return s.Connect("127.0.0.1", refusing, kSocketTcp); }, -1, kSocketClient},
        {"listen on client", toClient, toServer, -1, kSocketClient},
        {"set type on client", toClient, [](ArdekSocket& s) { return s.SetSocketType(kSocketUdp); }, 1, kSocketClient},
        {"set type on idle", stayIdle, [](ArdekSocket& s) { return s.SetSocketType(kSocketUdp); }, 0, kSocketIdle},
        {"accept on client", toClient, [](ArdekSocket& s) { return s.Accept(nullptr); }, -1, kSocketClient},
        {"accept on idle", stayIdle, [](ArdekSocket& s) { return s.Accept(nullptr); }, -1, kSocketIdle},
        {"reset client", toClient, [](ArdekSocket& s) { return s.Reset(); }, 0, kSocketIdle},
        {"reserved", stayIdle, [](ArdekSocket& s) { return s.ReservedFirst() + s.ReservedSecond(); }, 0, kSocketIdle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ArdekSocket s;
        EXPECT_EQ(s.GetState(), kSocketIdle);
        c.setup(s);
        int r = c.op(s);
        if (c.result == kHandle) {
            EXPECT_GE(r, 0);
            EXPECT_EQ(r, s.Handle());
        } else {
            EXPECT_EQ(r, c.result);
        }
        EXPECT_EQ(s.GetState(), c.state);
    }
    close(holder);
}

TEST(Socket, ListenOnPortInUseFailsAsServer) {
    ArdekSocket first, second;
    ASSERT_GE(first.Listen(0, 5, kSocketTcp), 0);
    EXPECT_EQ(second.Listen(loopback::PortOf(first.Handle()), 5, kSocketTcp), -1);
    EXPECT_EQ(second.GetState(), kSocketServer);
}

TEST(Socket, TypesReportDatagramKindsAsUdp) {
    const struct {
        SocketType stored;
        SocketType reported;
    } cases[] = {{kSocketTcp, kSocketTcp},
                 {kSocketUdp, kSocketUdp},
                 {kSocketBroadcast, kSocketUdp},
                 {kSocketMulticast, kSocketUdp},
                 {7, 7}};
    for (const auto& c : cases) {
        ArdekSocket s;
        ASSERT_EQ(s.SetSocketType(c.stored), 0);
        EXPECT_EQ(s.GetSocketType(), c.reported) << c.stored;
    }
    ArdekSocket b;
    EXPECT_GE(b.ConnectBroadcast("ignored", 5000), 0);
    EXPECT_EQ(b.GetSocketType(), kSocketUdp);
    // A type without a platform socket type makes no socket.
    ArdekSocket odd;
    EXPECT_EQ(odd.CreateSocket(7, AF_INET, 0), -1);
    EXPECT_EQ(odd.Listen(0, 5, 7), -1);
    EXPECT_EQ(odd.Handle(), -1);
}

TEST(Socket, TcpEchoInBlockingAndNonBlockingMode) {
    for (bool nonBlocking : {false, true}) {
        SCOPED_TRACE(nonBlocking ? "non-blocking" : "blocking");
        TcpPair p;
        ASSERT_TRUE(p.Make(nonBlocking));
        if (nonBlocking) {
            p.client.SetNonBlocking(1);
            char none[4];
            EXPECT_EQ(p.client.Receive(none, 4, nullptr), -1) << "nothing waiting";
            EXPECT_TRUE(p.client.GetLastSocketError() == EAGAIN || p.client.GetLastSocketError() == EWOULDBLOCK);
        }
        EXPECT_EQ(p.client.SendText("abc"), 3);
        char buf[16] = {};
        ASSERT_TRUE(loopback::WaitQueued(p.server.Handle(), 3));
        ASSERT_EQ(p.server.Receive(buf, sizeof buf, nullptr), 3);
        EXPECT_STREQ(buf, "abc");
        EXPECT_EQ(p.server.Write("echo", -1), 4) << "a negative length sends the text";
        EXPECT_EQ(p.server.Write("!", 1), 1);
        ASSERT_TRUE(loopback::WaitQueued(p.client.Handle(), 5));
        std::memset(buf, 0, sizeof buf);
        EXPECT_EQ(p.client.Receive(buf, sizeof buf, nullptr), 5);
        EXPECT_STREQ(buf, "echo!");
        EXPECT_EQ(p.client.Tell(), 5);
        EXPECT_EQ(p.server.Tell(), 3);
        p.client.Reset();
        EXPECT_EQ(p.server.Receive(buf, sizeof buf, nullptr), 0) << "the peer closed";
    }
}

TEST(Socket, AcceptFillsPeerAddress) {
    TcpPair p;
    ASSERT_TRUE(p.Make());
    sockaddr_in out{};
    sockaddr_in* record = p.server.GetPeerAddress(reinterpret_cast<sockaddr*>(&out));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->sin_addr.s_addr, htonl(INADDR_LOOPBACK));
    EXPECT_EQ(ntohs(record->sin_port), loopback::PortOf(p.client.Handle()));
    EXPECT_EQ(std::memcmp(&out, record, sizeof out), 0);
    EXPECT_EQ(p.client.GetPeerAddress(nullptr), nullptr) << "only a server has a peer";
    EXPECT_EQ(p.server.GetState(), kSocketServer);
}

TEST(Socket, NonBlockingAcceptWithNothingPendingKeepsListener) {
    ArdekSocket server;
    ASSERT_GE(server.Listen(0, 5, kSocketTcp), 0);
    const int listener = server.Handle();
    const int port = loopback::PortOf(listener);
    server.SetNonBlocking(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(server.Accept(nullptr), -1);
        EXPECT_EQ(server.Handle(), listener) << "poll " << i;
    }
    ArdekSocket client;
    ASSERT_GE(client.Connect("127.0.0.1", port, kSocketTcp), 0);
    ASSERT_TRUE(loopback::WaitReadable(listener, 5000));
    sockaddr_in from{};
    const int connection = server.Accept(reinterpret_cast<sockaddr*>(&from));
    ASSERT_GE(connection, 0);
    EXPECT_EQ(ntohs(from.sin_port), loopback::PortOf(client.Handle()));
    EXPECT_EQ(client.SendText("hi"), 2);
    ASSERT_TRUE(loopback::WaitQueued(server.Handle(), 2));
    char buf[4] = {};
    EXPECT_EQ(server.Receive(buf, 3, nullptr), 2);
    EXPECT_STREQ(buf, "hi");
    EXPECT_EQ(fcntl(connection, F_GETFL) & O_NONBLOCK, O_NONBLOCK) << "the connection takes the listener's mode";
}

TEST(Socket, UdpReceivesWithSenderAddress) {
    ArdekSocket server, client;
    ASSERT_GE(server.Listen(0, 5, kSocketUdp), 0);
    loopback::BoundReceives(server.Handle());
    const int port = loopback::PortOf(server.Handle());
    ASSERT_GE(client.ConnectUdp("127.0.0.1", port), 0);
    EXPECT_EQ(client.Send("ping", 4), 4);
    sockaddr_in from{};
    char buf[16] = {};
    ASSERT_EQ(server.Receive(buf, sizeof buf, reinterpret_cast<sockaddr*>(&from)), 4);
    EXPECT_STREQ(buf, "ping");
    EXPECT_EQ(from.sin_addr.s_addr, htonl(INADDR_LOOPBACK));
    EXPECT_EQ(ntohs(from.sin_port), loopback::PortOf(client.Handle()));

    EXPECT_EQ(client.SendText("second"), 6);
    int length = -1;
    sockaddr_in from2{};
    char* block = server.ReceiveAllocated(&length, reinterpret_cast<sockaddr*>(&from2));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(length, 6);
    EXPECT_STREQ(block, "second");
    EXPECT_EQ(from2.sin_port, from.sin_port);
    std::free(block);
}

TEST(Socket, MulticastClientOnLoopbackInterfaceSends) {
    // The destination is handed to the outgoing-interface option; a local address is accepted.
    ArdekSocket server, client;
    ASSERT_GE(server.Listen(0, 5, kSocketUdp), 0);
    loopback::BoundReceives(server.Handle());
    ASSERT_GE(client.ConnectMulticast("127.0.0.1", loopback::PortOf(server.Handle())), 0);
    EXPECT_EQ(client.GetSocketType(), kSocketUdp);
    EXPECT_EQ(client.SendText("group"), 5);
    char buf[8] = {};
    EXPECT_EQ(server.Receive(buf, sizeof buf, nullptr), 5);
    EXPECT_STREQ(buf, "group");
}

TEST(Socket, BroadcastServerTakesLoopbackBroadcast) {
    ArdekSocket server;
    ASSERT_GE(server.ListenBroadcast(0, 5), 0);
    EXPECT_EQ(server.GetSocketType(), kSocketUdp);
    const int port = loopback::PortOf(server.Handle());
    int sender = socket(AF_INET, SOCK_DGRAM, 0);
    int one = 1;
    setsockopt(sender, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
    sockaddr_in to = loopback::Address(port);
    to.sin_addr.s_addr = inet_addr("127.255.255.255");
    bool sent = sendto(sender, "all", 3, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) == 3;
    close(sender);
    if (!sent || !loopback::WaitReadable(server.Handle(), 2000))
        GTEST_SKIP() << "this kernel does not deliver loopback broadcasts";
    char buf[4] = {};
    EXPECT_EQ(server.Receive(buf, 3, nullptr), 3);
    EXPECT_STREQ(buf, "all");
}

TEST(Socket, SendToClosedPeerFailsWithoutSignal) {
    std::signal(SIGPIPE, SIG_DFL);  // a raised SIGPIPE would end this test program
    TcpPair p;
    ASSERT_TRUE(p.Make());
    p.server.Reset();
    int result = 0;
    for (int i = 0; i < 1000 && result >= 0; ++i) result = p.client.Send("x", 1);
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(p.client.GetLastSocketError() == EPIPE || p.client.GetLastSocketError() == ECONNRESET);
}

TEST(Socket, AllocatingReceiveFollowsTheSocketsRealMode) {
    const std::string data = [] {
        std::string s(3000, '\0');
        for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>('a' + i % 26);
        return s;
    }();
    const struct {
        const char* name;
        bool flagBeforeConnect;  // the flag is stored, but the socket made later is blocking
        bool flagAfterConnect;
        int expected;
    } cases[] = {
        {"blocking", false, false, 1024},
        {"flag stored before the socket existed", true, false, 1024},
        {"non-blocking", false, true, 3000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ArdekSocket server;
        ASSERT_GE(server.Listen(0, 5, kSocketTcp), 0);
        ArdekSocket client;
        if (c.flagBeforeConnect) client.SetNonBlocking(1);
        ASSERT_GE(client.Connect("127.0.0.1", loopback::PortOf(server.Handle()), kSocketTcp), 0);
        loopback::BoundReceives(client.Handle());
        if (c.flagAfterConnect) client.SetNonBlocking(1);
        ASSERT_GE(server.Accept(nullptr), 0);
        ASSERT_EQ(server.Send(data.data(), 3000), 3000);
        ASSERT_TRUE(loopback::WaitQueued(client.Handle(), 3000));
        int length = -1;
        char* block = client.ReceiveAllocated(&length, nullptr);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(length, c.expected);
        EXPECT_EQ(std::string(block, length), data.substr(0, c.expected));
        EXPECT_EQ(block[length], '\0');
        EXPECT_EQ(client.Tell(), c.expected);
        std::free(block);
        if (c.flagAfterConnect) {
            block = client.ReceiveAllocated(&length, nullptr);
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(length, 0) << "nothing waiting";
            EXPECT_EQ(block[0], '\0');
            std::free(block);
        }
    }
}

TEST(Socket, RefusesNegativeSizesAndMissingSocket) {
    ArdekSocket idle;
    char buf[8];
    int length = 12345, got = 12345;
    EXPECT_EQ(idle.Send("x", 1), -1);
    EXPECT_EQ(idle.SendText("x"), -1);
    EXPECT_EQ(idle.Receive(buf, 8, nullptr), -1);
    EXPECT_EQ(idle.ReceiveAllocated(&length, nullptr), nullptr);
    EXPECT_EQ(length, 12345) << "length is not set without a socket";
    EXPECT_EQ(idle.Accept(nullptr), -1);

    TcpPair p;
    ASSERT_TRUE(p.Make());
    EXPECT_EQ(p.client.Receive(buf, -1, nullptr), -1);
    EXPECT_EQ(p.client.Read(buf, -1, &got), -1);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(p.client.Send("x", -1), -1);
    EXPECT_EQ(p.client.Close(), 0);
    EXPECT_EQ(p.client.Send("x", 1), -1) << "closed";
}

// The receive log lives in a folder of the test's own.
class ReceiveLog : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/ardek_socketlog_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        path_ = dir_ + "/log.bin";
    }
    void TearDown() override {
        std::remove(path_.c_str());
        rmdir(dir_.c_str());
    }
    std::string Log() {
        FILE* f = std::fopen(path_.c_str(), "rb");
        if (!f) return "<none>";
        std::string s;
        char buf[256];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
        std::fclose(f);
        return s;
    }
    std::string dir_, path_;
};

TEST_F(ReceiveLog, ReplaysLoggedBytesAfterSeekBack) {
    TcpPair p;
    ASSERT_TRUE(p.Make());
    EXPECT_EQ(p.client.Open(nullptr), -1);
    EXPECT_EQ(p.client.Open(path_.c_str()), 0);

    ASSERT_EQ(p.server.SendText("hello"), 5);
    char buf[16] = {};
    int got = -1;
    ASSERT_TRUE(loopback::WaitQueued(p.client.Handle(), 5));
    EXPECT_EQ(p.client.Read(buf, 5, &got), 5);
    EXPECT_EQ(got, 5);
    EXPECT_STREQ(buf, "hello");
    EXPECT_EQ(p.client.Tell(), 5);

    // Back to the start: the log serves what it holds, then the network the rest.
    ASSERT_EQ(p.server.SendText("XYZ"), 3);
    ASSERT_TRUE(loopback::WaitQueued(p.client.Handle(), 3));
    EXPECT_EQ(p.client.Seek(0, 0), 0);
    std::memset(buf, 0, sizeof buf);
    EXPECT_EQ(p.client.Read(buf, 3, &got), 3);
    EXPECT_STREQ(buf, "hel");
    std::memset(buf, 0, sizeof buf);
    EXPECT_EQ(p.client.Read(buf, 5, &got), 5);
    EXPECT_STREQ(buf, "loXYZ");

    // Caught up: the next read comes from the network, never from the log.
    ASSERT_EQ(p.server.SendText("end"), 3);
    ASSERT_TRUE(loopback::WaitQueued(p.client.Handle(), 3));
    std::memset(buf, 0, sizeof buf);
    EXPECT_EQ(p.client.Read(buf, 8, &got), 3);
    EXPECT_STREQ(buf, "end");

    ASSERT_EQ(p.server.SendText("blk"), 3);
    ASSERT_TRUE(loopback::WaitQueued(p.client.Handle(), 3));
    char* block = static_cast<char*>(p.client.ReadAllocated(0, &got));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(got, 3);
    EXPECT_STREQ(block, "blk");
    std::free(block);
    EXPECT_EQ(p.client.Close(), 0);
    EXPECT_EQ(Log(), "helloXYZendblk") << "each byte from the network is logged once, replays are not";
}

// A log that already holds bytes (from an earlier session) starts at its end: its bytes were not
// received now and are served only after a seek back to them.
TEST_F(ReceiveLog, ALogThatHoldsBytesStartsAtItsEnd) {
    {
        FILE* f = std::fopen(path_.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("OLD", f);
        std::fclose(f);
    }
    TcpPair p;
    ASSERT_TRUE(p.Make());
    EXPECT_EQ(p.client.Open(path_.c_str()), 3);
    char buf[16] = {};
    int got = -1;
    ASSERT_EQ(p.server.SendText("new"), 3);
    ASSERT_TRUE(loopback::WaitQueued(p.client.Handle(), 3));
    EXPECT_EQ(p.client.Receive(buf, 3, nullptr), 3);  // counted, not logged
    ASSERT_EQ(p.server.SendText("abc"), 3);
    ASSERT_TRUE(loopback::WaitQueued(p.client.Handle(), 3));
    std::memset(buf, 0, sizeof buf);
    EXPECT_EQ(p.client.Read(buf, 3, &got), 3);
    EXPECT_STREQ(buf, "abc") << "the old bytes are not served as received";
    EXPECT_EQ(p.client.Seek(3, 0), 0);  // back to where this session's bytes begin
    std::memset(buf, 0, sizeof buf);
    EXPECT_EQ(p.client.Read(buf, 3, &got), 3);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(p.client.Close(), 0);
    EXPECT_EQ(Log(), "OLDabc");
}

TEST_F(ReceiveLog, ReadAllocatedWithLogButNoSocket) {
    ArdekSocket s;
    ASSERT_EQ(s.Open(path_.c_str()), 0);
    int got = 12345;
    EXPECT_EQ(s.ReadAllocated(0, &got), nullptr);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(s.Close(), 0);
    EXPECT_EQ(Log(), "");
}

}  // namespace
