// The network facade (NetworkFacade): the socket slots of TheNetwork for games, each operation
// forwarded unchanged with its result. Through GetSocket a game reaches every operation of a
// slot's ArdekSocket. No way to the receivers. Main thread.
#pragma once
#include "library/network/ArdekNetwork.h"

class ArdekNetworkPub {
public:
    virtual int OpenTcpServer(SocketSlot slot, int port, int backlog);
    virtual int OpenUdpServer(SocketSlot slot, int port, int backlog);
    virtual int OpenBroadcastServer(SocketSlot slot, int port, int backlog);
    virtual int OpenMulticastServer(SocketSlot slot, uint32_t address, int port, int backlog);
    virtual int OpenMulticastServerByHost(SocketSlot slot, const char* host, int port, int backlog);
    virtual int OpenTcpClient(SocketSlot slot, const char* host, int port);
    virtual int OpenUdpClient(SocketSlot slot, const char* host, int port);
    virtual int OpenBroadcastClient(SocketSlot slot, const char* host, int port);
    virtual int OpenMulticastClient(SocketSlot slot, const char* host, int port);
    virtual int CloseSocket(SocketSlot slot);
    virtual int Send(SocketSlot slot, const void* data, int length);
    virtual int SendText(SocketSlot slot, const char* text);
    virtual int Receive(SocketSlot slot, void* buffer, int size, sockaddr* from);
    virtual char* ReceiveAllocated(SocketSlot slot, int* length, sockaddr* from);
    virtual int Accept(SocketSlot slot, sockaddr* from);
    virtual ArdekSocket* GetSocket(SocketSlot slot);
    // Freed by the library as a plain object; virtual only so that deleting it is well defined.
    virtual ~ArdekNetworkPub() = default;
};
