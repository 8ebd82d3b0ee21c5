// The facade through which games reach the library. (Skeleton.)
#pragma once

class ArdekInputPub {
public:
    virtual ~ArdekInputPub();
};
