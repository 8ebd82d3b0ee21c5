// The small class family of everything that moves: a position, a speed and a timer; characters
// add health, facing and the damage they deal on contact.
#pragma once
#include <cstdint>

class StageMap;
struct CameraPoint;

class Entity {
public:
    // One step; false means the object is to be removed (for the player: she is dead).
    virtual bool Update(StageMap& map) = 0;
    // Draws the object into the frame texture at its screen position.
    virtual void Draw(CameraPoint& camera) = 0;

    int32_t x = 0, y = 0;    // world position of the sprite's centre
    int32_t vx = 0, vy = 0;  // pixels a frame
    int32_t timer = 0;       // frames, meaning per state

protected:
    Entity() = default;
    ~Entity() = default;
};

class Character : public Entity {
public:
    int32_t health = 0;
    int32_t facing = 0;         // 1 right, 0 left; sprites face left, so right mirrors them
    int32_t contactDamage = 0;  // what touching this character costs the player

protected:
    Character() = default;
    ~Character() = default;
};
