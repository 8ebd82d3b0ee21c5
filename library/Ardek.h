// The one header a game includes: the facade globals, the file table and the four callbacks a game
// defines (GameConfigure, GameLoad, GameFrame, GameRelease), and the one way a game opens a file
// itself, platform::base::OpenRegularFile (fopen for regular files only, never waiting).
#pragma once
#include "library/Globals.h"
#include "library/WinTypes.h"
#include "library/files/FileIOManagement.h"
#include "library/files/FileIOManagementPub.h"
#include "library/input/ArdekInputPub.h"
#include "library/lifecycle/ArdekSystemPub.h"
#include "library/network/ArdekNetworkPub.h"
#include "library/renderer/ArdekDrawPub.h"
#include "library/sound/ArdekSoundPub.h"
#include "library/window/ArdekWindowPub.h"
#include "platform/base/FileOpen.h"
