// Game-wide state of Kadrun: the scene machine, the battle counters, and the numbers of the
// game's texture, fonts, sounds and keys. Every value lives in a global of the game module.
#pragma once
#include <cstdint>

// Scenes; any other value runs the reset.
enum SceneNumber : int32_t {
    kSceneMenu = 0,
    kSceneBattle = 1,
    kSceneTraining = 4,
    kSceneResult = 5,
    kSceneReset = 6,
};

extern int32_t Scene;
extern int32_t MenuCursor;   // 0 battle, 1 training, 2 quit
extern int32_t BattleFrame;  // frames of the current battle; +1 at the end of each battle update
extern int32_t ScrollSpeed;  // pixels a frame by which blocks and pickups move left
extern int32_t ResultBest;   // best score shown on the result screen

constexpr int32_t kBattleScrollSpeed = 3;

// Every value of the game back to what it is at program start: the scene machine, the blocks and
// pickups, and the soldier rebuilt for the menu (reading "score.txt" again). The generator is left alone.
void ResetGameState();

// The screen: a 640 x 480 back buffer, the field above the floor line, the status panel below.
constexpr int32_t kScreenWidth = 640;
constexpr int32_t kFloorY = 384;

// Library slots.
constexpr int kTexSheet = 0;
constexpr int kFontText = 0;     // 48 px, white
constexpr int kFontHeading = 1;  // 96 px, yellow

enum SoundId : int {
    kSndCursor = 0,   // "SE1": the menu cursor moved
    kSndBreak = 1,    // "SE2": a block broken by an attack
    kSndHit = 2,      // "SE3": the soldier hit by a block
    kSndSwing = 3,    // "SE4": a swing
    kSndJump = 4,     // "SE5": a jump
    kSndConfirm = 5,  // "SE6": a mode started, the result left, a slot switched, a weapon picked up
    kSndMusic = 10,   // "BGM"
};

enum KeyId : int {
    kKeyEscape = 0x01,
    kKeyDigit1 = 0x02,  // digits 1 to 8 are 0x02 to 0x09
    kKeyZ = 0x2C,
    kKeyX = 0x2D,
    kKeySpace = 0x39,
    kKeyUp = 0xC8,
    kKeyDown = 0xD0,
};

// Key states of this frame: pressed is a hold count of 1, held above 0, released -1.
bool KeyPressed(int key);
bool KeyHeld(int key);
bool KeyReleased(int key);
