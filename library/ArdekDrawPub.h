// The facade through which games reach the library. (Skeleton.)
#pragma once

class ArdekDrawPub {
public:
    virtual ~ArdekDrawPub();
};
