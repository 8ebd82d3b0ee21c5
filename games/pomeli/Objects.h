// The objects every screen carries: the base Object, stage objects (EnemyData), effects
// (EfectData), the walker (PlayerData) and the fairy cursor (FairyCursor).
#pragma once
#include <cstdint>

// Object kinds: the value of a cell of a stage's object layer. Kinds without a name do nothing.
enum ObjectKind : int32_t {
    kStartMark = 1,
    kGoal = 2,
    kDropper = 3,
    kTurret = 4,
    kBullet = 5,
    kChaser = 7,
    kHazardWalker = 8,
    kDropperHeavy = 10,
};

// Effect kinds and their lives.
enum EffectKind : int32_t { kLight = 0, kTrail = 1, kSpark = 2 };
enum EffectMode : int32_t { kLongLived = 0, kShortLived = 1 };
constexpr int32_t kLongLife = 256;  // updates a long-lived effect (a light) lasts
constexpr int32_t kShortLife = 16;  // updates a spark or trail lasts

// Contact distances: the walker touches an object when both axis distances are below it.
constexpr int kContactGoal = 32;
constexpr int kContactSmall = 32;  // droppers, turrets, bullets
constexpr int kContactChaser = 56;
constexpr int kContactWalker = 40;

constexpr int32_t kSolid = 0xFFFFFF;  // a read-back pixel that is ground

class Object {
public:
    virtual ~Object() = default;
    virtual int Action() = 0;

    double X = 320, Y = 240;
    double Speed = 3.0;
    double Angle = 0;
    int32_t Ints[10] = {};
    double Doubles[10] = {};
    bool Bools[10] = {};
    int32_t Age = 0;
    bool Active = false;
    int32_t ProbeColor = 0;
    bool Flip = false;
    bool Facing = false;

    // A dropper has started to fall (stays true).
    bool& Falling() { return Bools[0]; }
};

// A stage object. Action gives its kind.
class EnemyData : public Object {
public:
    int Action() override { return Kind; }
    // Ages, moves (droppers, bullets) and draws the object; walkerX, walkerY are the walker's
    // screen position. Returns the kind.
    int Update(double scrollX, double scrollY, double walkerX, double walkerY);

    int32_t Mode = 0;
    int32_t Kind = 0;
};

// A short-lived sprite: a light (world position), a trail or a spark (screen positions).
class EfectData : public Object {
public:
    int Action() override { return 0; }
    // Retires, ages and draws the effect in its visible form. Returns the kind.
    int Update(double scrollX, double scrollY);
    // Draws the effect in its mask form, without ageing it. Returns 0.
    int Draw(double scrollX, double scrollY);

    int32_t Mode = 0;
    int32_t Kind = 0;
};

// The walker the player guides, in screen pixels; its feet are at Y + 48.
class PlayerData : public Object {
public:
    enum : int32_t { kStand = 0, kWalkRight = 1, kWalkLeft = 2 };
    int Action() override;
    // One frame on a stage: flicks (dx, dy: the cursor's movement measured last frame), walking,
    // gravity, landing and walls from the feet probe already in ProbeColor, then the drawing.
    void Move(int dx, int dy);
    void Draw();

    double WalkPhase = 0;
    int32_t BlinkCounter = 0;
    int32_t Direction = kStand;
};

// The mouse cursor and the fairy that follows it.
struct FairyCursor {
    enum : int { kStill = 0, kMoved = 1, kLeftHeld = 2 };
    // Reads the mouse once a frame: kLeftHeld when the left button is down, else kMoved or kStill.
    // Outside the editor the fairy is drawn and the cursor is held inside 32..608 x 32..448.
    int Update(bool editor);

    int32_t MouseX = 0, MouseY = 0;
    int32_t PrevMouseX = 0, PrevMouseY = 0;
    double FairyX = 0, FairyY = 0;
    double Heading = 0;
    double TargetHeading = 0;
    int32_t IdleFrames = 0;
};
