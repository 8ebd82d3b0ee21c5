// The window facade: the game window for games. Forwards to TheWindow; a new title, client size or
// position also moves the window to the stored placement, and one icon name serves both sizes.
#pragma once
#include "library/Edition.h"
#include "library/WinTypes.h"

class ArdekWindowPub {
public:
    virtual ~ArdekWindowPub();
    virtual const char* GetTitle();
    virtual int SetTitle(const char* title);
    virtual int SetIconByName(const char* name);
    virtual int SetIconsByName(const char* smallName, const char* largeName);
    virtual int SetIconByNumber(int number);
    virtual int SetIconsByNumber(int smallNumber, int largeNumber);
    virtual int GetWidth(int client);
    virtual int GetHeight(int client);
    virtual int SetClientSize(int width, int height);  // after set-up also resets the device
    virtual int GetX(int client);
    virtual int GetY(int client);
    virtual int SetPosition(int x, int y);
    virtual HWND GetHandle();
#if ARDEK_EDITION != ARDEK_EDITION_FENDRO  // the saucer program's edition lacks it
    virtual int SetDropCallback(void (*callback)(int count));
    virtual const char* GetDroppedFile(int index);
#endif
};
