#include "ArdekDrawPub.h"

ArdekDrawPub::~ArdekDrawPub() = default;
