#include "ArdekInputPub.h"

ArdekInputPub::~ArdekInputPub() = default;
