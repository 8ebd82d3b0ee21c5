// The network object: 16 socket slots and 4 receivers, on POSIX sockets. Main thread.
// (Skeleton: the operations the life cycle calls.)
#pragma once

class ArdekNetwork {
public:
    ArdekNetwork(int socketSlots, int receiverSlots);
    virtual ~ArdekNetwork();
    virtual int CreateTables();
};
