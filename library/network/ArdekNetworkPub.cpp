#include "library/network/ArdekNetworkPub.h"

#include "library/Globals.h"

int ArdekNetworkPub::OpenTcpServer(SocketSlot slot, int port, int backlog) {
    return TheNetwork->OpenTcpServer(slot, port, backlog);
}
int ArdekNetworkPub::OpenUdpServer(SocketSlot slot, int port, int backlog) {
    return TheNetwork->OpenUdpServer(slot, port, backlog);
}
int ArdekNetworkPub::OpenBroadcastServer(SocketSlot slot, int port, int backlog) {
    return TheNetwork->OpenBroadcastServer(slot, port, backlog);
}
int ArdekNetworkPub::OpenMulticastServer(SocketSlot slot, uint32_t address, int port, int backlog) {
    return TheNetwork->OpenMulticastServer(slot, address, port, backlog);
}
int ArdekNetworkPub::OpenMulticastServerByHost(SocketSlot slot, const char* host, int port, int backlog) {
    return TheNetwork->OpenMulticastServerByHost(slot, host, port, backlog);
}
int ArdekNetworkPub::OpenTcpClient(SocketSlot slot, const char* host, int port) {
    return TheNetwork->OpenTcpClient(slot, host, port);
}
int ArdekNetworkPub::OpenUdpClient(SocketSlot slot, const char* host, int port) {
    return TheNetwork->OpenUdpClient(slot, host, port);
}
int ArdekNetworkPub::OpenBroadcastClient(SocketSlot slot, const char* host, int port) {
    return TheNetwork->OpenBroadcastClient(slot, host, port);
}
int ArdekNetworkPub::OpenMulticastClient(SocketSlot slot, const char* host, int port) {
    return TheNetwork->OpenMulticastClient(slot, host, port);
}
int ArdekNetworkPub::CloseSocket(SocketSlot slot) { return TheNetwork->CloseSocket(slot); }
int ArdekNetworkPub::Send(SocketSlot slot, const void* data, int length) {
    return TheNetwork->Send(slot, data, length);
}
int ArdekNetworkPub::SendText(SocketSlot slot, const char* text) { return TheNetwork->SendText(slot, text); }
int ArdekNetworkPub::Receive(SocketSlot slot, void* buffer, int size, sockaddr* from) {
    return TheNetwork->Receive(slot, buffer, size, from);
}
char* ArdekNetworkPub::ReceiveAllocated(SocketSlot slot, int* length, sockaddr* from) {
    return TheNetwork->ReceiveAllocated(slot, length, from);
}
int ArdekNetworkPub::Accept(SocketSlot slot, sockaddr* from) { return TheNetwork->Accept(slot, from); }
ArdekSocket* ArdekNetworkPub::GetSocket(SocketSlot slot) { return TheNetwork->GetSocket(slot); }
