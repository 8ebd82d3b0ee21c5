// The facade through which games reach the library. (Skeleton.)
#pragma once

class ArdekNetworkPub {
public:
    virtual ~ArdekNetworkPub();
};
