// The input object: keyboard, gamepads, mouse and raw-input mice, on platform/input.
// Main thread. (Skeleton: the operations the run loop and window procedure call.)
#pragma once
#include "WinTypes.h"

class DirectXInput {
public:
    virtual ~DirectXInput();
    virtual int Initialize(HWND window, HINSTANCE instance);
    virtual int UpdateGamepads();
    virtual int SendGamepadKeys();
    virtual int UpdateKeyboard();
    virtual int UpdateMouse();
    virtual int UpdateRawMice();
    virtual int OnRawInput(LPARAM lParam);
};
