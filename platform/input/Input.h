// platform/input: the keyboard, game controllers, the system mouse and raw mouse input that the
// library's input object was written against (the Windows input layer's devices, key codes and raw
// input records). Stands on SDL2's joystick, haptic and mouse functions and on the event driver of
// platform/window, which hands over keys and mouse reports; platform/input keeps their state.
// Limits: one raw-input mouse (the system mouse); no per-device mice; devices are not shared with
// other programs (exclusive access acts as shared).
#pragma once
#include "platform/input/InputDevice.h"
#include "platform/input/Joystick.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/input/RawInput.h"
