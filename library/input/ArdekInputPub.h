// The input facade: the games' only way to the input object. Every operation forwards to the
// operation of the same name on TheInput and returns its result unchanged. Main thread only.
#pragma once

class ArdekInputPub {
public:
    virtual ~ArdekInputPub();
    virtual int ConfigureGamepads(int keepExisting);
    virtual int UpdateKeyboard();
    virtual int UpdateGamepads();
    virtual int GetKeyFrames(int key);
    virtual int IsKeyRepeatFrame(int key, int start, int interval);
    virtual int GetLatestKey();
    virtual int GetGamepadButtonFrames(int pad, int button);
    virtual int GetGamepadValue(int pad, int index);
    virtual int HasGamepadForceFeedback(int pad);
    virtual int SetGamepadHatMode(int pad, int on);
    virtual int GetGamepadCount();
    virtual int GetLatestGamepadButton(int pad);
    virtual int GetMouseX();
    virtual int GetMouseY();
    virtual int GetMouseButtonFrames(int button);
    virtual int SetMousePosition(int x, int y);
    virtual int UpdateMouse();
    virtual int SetGamepadToKeyboard(int on);
    virtual int MapGamepadButtonToKey(int pad, int button, int scanCode);
    virtual int SendGamepadKeys();
};
