// The one header a game includes: the facade globals, the file table and the four callbacks a game
// defines (GameConfigure, GameLoad, GameFrame, GameRelease).
#pragma once
#include "ArdekDrawPub.h"
#include "ArdekInputPub.h"
#include "ArdekNetworkPub.h"
#include "ArdekSystemPub.h"
#include "ArdekWindowPub.h"
#include "FileIOManagement.h"
#include "FileIOManagementPub.h"
#include "Globals.h"
#include "WinTypes.h"
#include "sound/ArdekSoundPub.h"
