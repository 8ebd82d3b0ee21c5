#include "library/input/ArdekInputPub.h"

#include "library/input/DirectXInput.h"
#include "library/Globals.h"

ArdekInputPub::~ArdekInputPub() = default;

int ArdekInputPub::ConfigureGamepads(int keepExisting) { return TheInput->ConfigureGamepads(keepExisting); }
int ArdekInputPub::UpdateKeyboard() { return TheInput->UpdateKeyboard(); }
int ArdekInputPub::UpdateGamepads() { return TheInput->UpdateGamepads(); }
int ArdekInputPub::GetKeyFrames(int key) { return TheInput->GetKeyFrames(key); }
int ArdekInputPub::IsKeyRepeatFrame(int key, int start, int interval) {
    return TheInput->IsKeyRepeatFrame(key, start, interval);
}
int ArdekInputPub::GetLatestKey() { return TheInput->GetLatestKey(); }
int ArdekInputPub::GetGamepadButtonFrames(int pad, int button) { return TheInput->GetGamepadButtonFrames(pad, button); }
int ArdekInputPub::GetGamepadValue(int pad, int index) { return TheInput->GetGamepadValue(pad, index); }
int ArdekInputPub::HasGamepadForceFeedback(int pad) { return TheInput->HasGamepadForceFeedback(pad); }
int ArdekInputPub::SetGamepadHatMode(int pad, int on) { return TheInput->SetGamepadHatMode(pad, on); }
int ArdekInputPub::GetGamepadCount() { return TheInput->GetGamepadCount(); }
int ArdekInputPub::GetLatestGamepadButton(int pad) { return TheInput->GetLatestGamepadButton(pad); }
int ArdekInputPub::GetMouseX() { return TheInput->GetMouseX(); }
int ArdekInputPub::GetMouseY() { return TheInput->GetMouseY(); }
int ArdekInputPub::GetMouseButtonFrames(int button) { return TheInput->GetMouseButtonFrames(button); }
int ArdekInputPub::SetMousePosition(int x, int y) { return TheInput->SetMousePosition(x, y); }
int ArdekInputPub::UpdateMouse() { return TheInput->UpdateMouse(); }
int ArdekInputPub::SetGamepadToKeyboard(int on) { return TheInput->SetGamepadToKeyboard(on); }
int ArdekInputPub::MapGamepadButtonToKey(int pad, int button, int scanCode) {
    return TheInput->MapGamepadButtonToKey(pad, button, scanCode);
}
int ArdekInputPub::SendGamepadKeys() { return TheInput->SendGamepadKeys(); }
