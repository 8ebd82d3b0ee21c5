// Stand-ins for what a library test needs before the shared test support exists: the four game
// callbacks and, while the library object is not built, the globals it would define.
#include "library/Globals.h"

int GameConfigure() { return 0; }
int GameLoad() { return 0; }
int GameFrame() { return 0; }
void GameRelease() {}

#ifndef ARDEK_TEST_HAVE_LIBRARY_OBJECT
ArdekNetwork* TheNetwork = nullptr;
FileIOManagement* TheFileTable = nullptr;
ArdekNetworkPub* NetworkFacade = nullptr;
FileIOManagementPub* FileFacade = nullptr;
#endif
