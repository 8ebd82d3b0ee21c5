// The input object: the keyboard, up to 16 gamepads, the system mouse and raw-input mice, with the
// per-frame hold counts every key and button uses. Made once by the library object (TheInput),
// set up in phase 2, updated by the run loop once per frame it runs. Stands on platform/input.
// Main thread only; the object has no lock.
#pragma once
#include <cstdint>
#include <memory>

#include "library/input/HoldFrames.h"
#include "library/WinTypes.h"

namespace platform::input {
class Keyboard;
class Joystick;
class Mouse;
struct KeyboardInput;
}  // namespace platform::input

// Number of entries, counted and not, in the keyboard table, and the last counted key code.
constexpr int kKeyTableSize = 256;
constexpr int kLastCountedKey = 237;
// Gamepads: table entries (the 17th device found is not made), numbered buttons and value entries,
// buttons that can stand for a key.
constexpr int kMaxGamepads = 16;
constexpr int kGamepadValues = 30;
constexpr int kGamepadCountedButtons = 24;
constexpr int kGamepadKeyButtons = 17;
// Force-feedback effect descriptions (an effect number past the last is refused).
constexpr int kForceEffectSlots = 128;
// System-mouse buttons and raw-mouse buttons.
constexpr int kMouseButtons = 8;
constexpr int kRawMouseButtons = 5;
// Simulated key events sent in one batch; a frame that makes more sends them in further batches.
constexpr int kKeyEventBatch = 16;

struct KeyRecord {
    int down = 0;  // nonzero: seen down since the last update
    HoldFrames frames = 0;
};

struct GamepadCaps {
    uint32_t size = 44;
    uint32_t flags = 0;  // 0x100: force feedback
    uint32_t axes = 0;
    uint32_t buttons = 0;
    uint32_t povs = 0;
};

struct GamepadRecord {
    int values[kGamepadValues] = {};         // 0..23 seen down in this update; 24..29 axes, per mille
    HoldFrames counts[kGamepadValues] = {};  // only 0..23 are counted
    int centre = 0;
    int range = 0;
    int keyMap[kGamepadKeyButtons];          // key code per button, -1 none
    int keyHolds[kGamepadKeyButtons] = {};   // updates with the button down since the last key send
    int keyStates[kGamepadKeyButtons] = {};  // -1 after a key-down was produced
    int present = 0;
    GamepadCaps caps;
    int hatMode = 0;
    GamepadRecord();
};

struct RawMouseRecord {
    HANDLE device = nullptr;
    int x = 0, y = 0;
    int dx = 0, dy = 0;
    int held[kRawMouseButtons] = {};
    HoldFrames counts[kRawMouseButtons] = {};
};

// A prepared constant-force effect description (prepared only; nothing starts it).
struct ForceEffectDescription {
    uint32_t size = 0;
    uint32_t flags = 0;
    uint32_t duration = 0;
    uint32_t samplePeriod = 0;
    uint32_t gain = 0;
    uint32_t triggerButton = 0;
    uint32_t triggerRepeatInterval = 0;
    uint32_t axisCount = 0;
    const uint32_t* axes = nullptr;
    const int32_t* direction = nullptr;
    const void* envelope = nullptr;
    uint32_t typeSpecificSize = 0;
    void* typeSpecific = nullptr;
    uint32_t startDelay = 0;
};
struct ConstantForce {
    int32_t magnitude = 0;
};

class DirectXInput;
bool OnGamepadFound(int index, DirectXInput* input);

class DirectXInput {
public:
    DirectXInput();
    virtual ~DirectXInput();
    virtual HWND GetWindowHandle();
    virtual int SetForceFeedback(int on);
    virtual int GetForceFeedback();
    virtual int InitializeKeyboard(HWND window, HINSTANCE instance);
    virtual int InitializeGamepads(HWND window, HINSTANCE instance);
    virtual int InitializeMouse(HWND window, HINSTANCE instance);
    virtual int Initialize(HWND window, HINSTANCE instance);
    virtual int SetGamepadCenter(int pad, int centre, int range);
    virtual int CalibrateGamepad(int pad);
    virtual int ConfigureGamepads(int keepExisting);
    virtual HoldFrames GetKeyFrames(int key);
    virtual int IsKeyRepeatFrame(int key, int start, int interval);
    virtual int GetLatestKey();
    virtual int ReadKeyboard();
    virtual int UpdateKeyboard();
    virtual HoldFrames GetGamepadButtonFrames(int pad, int button);
    virtual int GetGamepadValue(int pad, int index);
    virtual int GetGamepadCount();
    virtual int GetLatestGamepadButton(int pad);
    virtual int PressGamepadButton(int pad, int button);
    virtual int ReadGamepad(int pad);
    virtual int UpdateGamepads();
    virtual int HasGamepadForceFeedback(int pad);
    virtual int SetGamepadHatMode(int pad, int on);
    virtual int PrepareForceEffect(int effect, int x, int y);
    virtual int GetRawMouseX(int mouse);
    virtual int GetMouseX();
    virtual int GetRawMouseY(int mouse);
    virtual int GetMouseY();
    virtual HoldFrames GetRawMouseButtonFrames(int mouse, int button);
    virtual HoldFrames GetMouseButtonFrames(int button);
    virtual int SetRawMousePosition(int mouse, int x, int y);
    virtual int SetMousePosition(int x, int y);
    virtual int GetMouseWheel();
    virtual int ReadMouse();
    virtual int UpdateMouse();
    virtual int InitializeRawMice();
    virtual int RegisterRawMice();
    virtual int UnregisterRawMice();
    virtual int OnRawInput(LPARAM rawInput);
    virtual int UpdateRawMice();
    virtual int SetRawMouseArea(int x, int y, int width, int height);
    virtual int GetRawMouseCount();
    virtual int SetGamepadToKeyboard(int on);
    virtual int ClearGamepadKeyMap(int pad);
    virtual int MapGamepadButtonToKey(int pad, int button, int scanCode);
    virtual int SendInputEvents(int count, const platform::input::KeyboardInput* events);
    virtual int SendKeyEvent(int scanCode, int down);
    virtual int UpdateGamepadKeyHolds(int pad);
    virtual int SendGamepadKeys();
    virtual int FocusTargetWindow(HWND target, int on);

    // The enumeration callback: makes the device for controller `index`; false stops the enumeration.
    friend bool OnGamepadFound(int index, DirectXInput* input);

    // The prepared description of an effect slot; null when not made (for tests and tools).
    const ForceEffectDescription* GetForceEffectDescription(int effect) const;

    DirectXInput(const DirectXInput&) = delete;
    DirectXInput& operator=(const DirectXInput&) = delete;

private:
    // Handle of a started input layer (one per device kind, as the keyboard, gamepads and mouse each
    // keep their own).
    struct InputInterface {
        bool joysticks = false;  // holds the joystick layer started
        ~InputInterface();
    };

    static void StepHold(HoldFrames& count, bool down) { count = StepHoldFrames(count, down); }
    int ComputeAxis(const GamepadRecord& g, int32_t v) const;
    // Key-ups for the keys whose key-down was produced, of one button or all (-1) of one pad or all.
    void ReleaseGamepadKeys(int pad, int button);
    HWND ActiveWindow() const;

    KeyRecord keys_[kKeyTableSize];
    GamepadRecord gamepads_[kMaxGamepads];
    int sendingEnabled_ = 0;
    unsigned gamepadCount_ = 0;
    uint8_t mouseDown_[kMouseButtons] = {};
    HoldFrames mouseCounts_[kMouseButtons] = {};
    int wheelGathered_ = 0;
    int wheelLast_ = 0;
    int gamepadToKeyboard_ = 0;
    uint32_t forceAxes_[2] = {};
    int32_t forceDirections_[4][2] = {};
    ForceEffectDescription* forceEffects_[kForceEffectSlots] = {};
    ConstantForce* forceParameters_[kForceEffectSlots] = {};
    HWND window_ = nullptr;
    unsigned rawMouseCount_ = 0;
    RawMouseRecord* rawMice_ = nullptr;
    int rawXMin_ = 0, rawXMax_ = 3000, rawYMin_ = 0, rawYMax_ = 3000;
    uint32_t rawBufferSize_ = 0;
    uint8_t* rawBuffer_ = nullptr;
    int forceFeedback_ = 0;
    int keyboardReady_ = 0;
    int gamepadsReady_ = 0;
    int mouseReady_ = 0;
    int enumeratedCount_ = 0;
    std::unique_ptr<InputInterface> keyboardInterface_;
    std::unique_ptr<InputInterface> gamepadInterface_;
    std::unique_ptr<InputInterface> mouseInterface_;
    std::unique_ptr<platform::input::Keyboard> keyboard_;
    std::unique_ptr<platform::input::Joystick> gamepadDevices_[kMaxGamepads];
    std::unique_ptr<platform::input::Mouse> mouse_;
};
