#include "ArdekNetworkPub.h"

ArdekNetworkPub::~ArdekNetworkPub() = default;
