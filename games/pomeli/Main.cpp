// The program's entry point.
#include "GameMode.h"

int main() { return PomeliMain(); }
