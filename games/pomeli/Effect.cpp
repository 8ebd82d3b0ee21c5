// Effects: lights (footholds while they last), sparks and trails, drawn additively.
#include "Objects.h"
#include "Resources.h"
#include "kit/Kit.h"

namespace {

void DrawAdditive(int intensity, int sprite, double x, double y) {
    kit::SetBlend(kit::Blend::Add, intensity);
    kit::DrawImageCentred(static_cast<int>(x), static_cast<int>(y), 1.0, 0.0, FairySprites[sprite], true);
    kit::SetBlend(kit::Blend::None, 0);
}

}  // namespace

int EfectData::Update(double sx, double sy) {
    // Retired here, but still drawn in this call.
    if ((Mode == kShortLived && Age >= kShortLife) || (Mode == kLongLived && Age >= kLongLife)) Active = false;
    Age += 1;
    switch (Kind) {
    case kLight:
        kit::SetBrightness(255, 0, 0);
        DrawAdditive(255 - Age, kSpriteLight, X + sx, Y + sy);
        kit::SetBrightness(255, 255, 255);
        break;
    case kSpark: DrawAdditive(255 - 16 * Age, kSpriteSpark, X, Y); break;
    case kTrail: DrawAdditive(255 - 16 * Age, kSpriteTrail, X, Y); break;
    default: break;
    }
    return Kind;
}

// The mask form: a light drawn in its own colours, so that where it brightens the mask to pure
// white the walker and the objects find ground.
int EfectData::Draw(double sx, double sy) {
    switch (Kind) {
    case kLight: DrawAdditive(255 - Age, kSpriteLight, X + sx, Y + sy); break;
    case kSpark: DrawAdditive(255 - 16 * Age, kSpriteSpark, X, Y); break;
    case kTrail: DrawAdditive(255 - 16 * Age, kSpriteTrail, X, Y); break;
    default: break;
    }
    return 0;
}
