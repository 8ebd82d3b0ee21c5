#include "DirectXInput.h"

DirectXInput::~DirectXInput() = default;
int DirectXInput::Initialize(HWND, HINSTANCE) { return 0; }
int DirectXInput::UpdateGamepads() { return 0; }
int DirectXInput::SendGamepadKeys() { return 0; }
int DirectXInput::UpdateKeyboard() { return 0; }
int DirectXInput::UpdateMouse() { return 0; }
int DirectXInput::UpdateRawMice() { return 0; }
int DirectXInput::OnRawInput(LPARAM) { return 0; }
