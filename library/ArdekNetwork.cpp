#include "ArdekNetwork.h"

ArdekNetwork::ArdekNetwork(int, int) {}
ArdekNetwork::~ArdekNetwork() = default;
int ArdekNetwork::CreateTables() { return 0; }
