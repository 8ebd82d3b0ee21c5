// The program-wide objects of the library: set once (TheLibrary by the entry point, the rest by
// the ArdekLibrary constructor) and never cleared. Every library object reaches the others here.
#pragma once

class ArdekLibrary;
class Window;
class DirectXDraw9;
class DirectXInput;
class SoundVoiceTable;
class ArdekNetwork;
class FileIOManagement;
class ArdekSystemPub;
class ArdekWindowPub;
class ArdekDrawPub;
class ArdekInputPub;
class ArdekSoundPub;
class ArdekNetworkPub;
class FileIOManagementPub;

extern ArdekLibrary* TheLibrary;
extern Window* TheWindow;
extern DirectXDraw9* TheRenderer;
extern DirectXInput* TheInput;
extern SoundVoiceTable* TheVoiceTable;
extern ArdekNetwork* TheNetwork;
extern FileIOManagement* TheFileTable;

extern ArdekSystemPub* SystemFacade;
extern ArdekWindowPub* WindowFacade;
extern ArdekDrawPub* DrawFacade;
extern ArdekInputPub* InputFacade;
extern ArdekSoundPub* SoundFacade;
extern ArdekNetworkPub* NetworkFacade;
extern FileIOManagementPub* FileFacade;

// The four callbacks each library-based game defines.
int GameConfigure();
int GameLoad();
int GameFrame();
void GameRelease();
