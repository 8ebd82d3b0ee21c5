#include "Creatures.h"

#include <cmath>

#include "Ardek.h"
#include "GameState.h"
#include "Random.h"
#include "Ufo.h"

Creature CreatureTable[kCreatureCount];
Effect EffectTable[kEffectCount];

namespace {

constexpr ArgbColor kPersonColour = 0xEE32FF43u;
constexpr ArgbColor kBombColour = 0xEEFF0011u;

struct EffectLook {
    float scale;
    uint8_t alpha, red, green, blue;
    uint8_t fade;    // alpha lost a frame (to 0 once below it)
    float growTo;    // the scale approached ...
    float growRate;  // ... by this part of the gap a frame
};

// By EffectType.
constexpr EffectLook kEffectLooks[] = {
    {1.0f, 255, 0, 0, 0, 0, 0, 0},
    {0.1f, 50, 255, 250, 150, 2, 1.5f, 0.04f},
    {0.5f, 255, 50, 255, 50, 10, 2.0f, 0.05f},
    {0.5f, 255, 255, 20, 20, 8, 2.0f, 0.05f},
};

}  // namespace

void InitializeCreatureTable() {
    for (Creature& c : CreatureTable) c = Creature();
}

void InitializeEffectTable() {
    for (Effect& e : EffectTable) e = Effect();
}

void SpawnCreatures() {
    if (FrameNumber % (RoundTimer / 100 + 20) != 0) return;
    const int wanted = Hard ? 3 : 2;
    int made = 0;
    for (Creature& c : CreatureTable) {
        if (made == wanted) break;
        if (c.Kind != kCreatureFree) continue;
        const float polar = static_cast<float>((DrawRandom() % 3141) / 1000.0);
        const float longitude = static_cast<float>((DrawRandom() % 6282 - 3141) / 1000.0);
        c.Place(longitude, polar);
        ++made;
    }
}

void Creature::Place(float longitude, float polar) {
    static_cast<Body&>(*this) = Body();
    Behaviour = DrawRandom() % 3;
    Longitude = longitude;
    Radius = kPlanetRadius;
    Polar = polar;
    Kind = DrawRandom() % 10 < (Hard ? 2 : 5) ? kCreaturePerson : kCreatureBomb;
    if (Behaviour == kBehaviourWander) {
        VLongitude = static_cast<float>((DrawRandom() % 20 - 10) / 1000.0);
        VPolar = static_cast<float>((DrawRandom() % 20 - 10) / 1000.0);
    }
}

void Creature::Update() {
    if (Kind == kCreatureFree) return;
    const Ufo& u = TheUfo;
    // Towards the saucer in the plane of longitude and polar angle (the longitude not wrapped).
    const double a = std::atan2(static_cast<double>(u.Polar - Polar), static_cast<double>(u.Longitude - Longitude));
    if (Kind == kCreaturePerson) {
        if (Behaviour == kBehaviourWander) {  // the first drift dies away
            VLongitude += Wrap(0 - VLongitude) * 0.01f;
            VLongitude = Wrap(VLongitude);
            VPolar += (0 - VPolar) * 0.01f;
        } else if (Behaviour == kBehaviourDrift) {  // a slow walk towards the saucer
            VLongitude += Wrap(static_cast<float>(std::cos(-a) * 0.01) - VLongitude) * 0.005f;
            VLongitude = Wrap(VLongitude);
            VPolar += (static_cast<float>(std::sin(-a) * 0.01) - VPolar) * 0.005f;
        }
    }
    // An expired bomb's slot is free, but the rest of this update still runs on it: one that
    // reaches the saucer in this very update is caught as a bomb below.
    if (Kind == kCreatureBomb && Age > kBombLifetime) Kind = kCreatureFree;
    const float dl = Wrap(u.Longitude - Longitude), dp = u.Polar - Polar;
    if (std::sqrt(dl * dl + dp * dp) <= kBeamRange) {
        if (u.BeamOn) {  // rising towards 2 pixels a frame, pulled a little towards the saucer
            VRadius += (2 - VRadius) * 0.3f;
            VLongitude += static_cast<float>(std::cos(a) * 0.0002);
            VPolar += static_cast<float>(std::sin(a) * 0.0002);
        }
        if (Radius >= u.Radius) {
            if (Kind == kCreaturePerson) {
                ++PeopleCaught;
                SoundFacade->Play(kSndPerson, false);
                AddEffect(kEffectPerson, Radius, Longitude, Polar);
            } else {
                ++BombsCaught;
                SoundFacade->Play(kSndBomb, false);
                AddEffect(kEffectBomb, Radius, Longitude, Polar);
            }
            Kind = kCreatureFree;
        }
    }
    Move();
    if (Radius > 0) VRadius -= 0.08f;  // gravity
    ++Age;
}

void Creature::Draw() const {
    if (Kind == kCreatureFree) return;
    const ArgbColor colour = Kind == kCreaturePerson ? kPersonColour : kBombColour;
    const ScreenPoint ground = ScreenAt(kPlanetRadius), p = Screen();
    DrawFacade->DrawLineSegment(ground.x, ground.y, p.x, p.y, colour, 1.0, 0);
    DrawFacade->FillRectangleCentered(p.x, p.y, 10, 10, colour);
}

void AddEffect(int type, float radius, float longitude, float polar) {
    if (type < kEffectBeam || type > kEffectBomb) return;
    for (Effect& e : EffectTable) {
        if (e.Type != kEffectFree) continue;
        static_cast<Body&>(e) = Body();
        e.Radius = radius;
        e.Longitude = longitude;
        e.Polar = polar;
        const EffectLook& look = kEffectLooks[type];
        e.Type = type;
        e.Scale = look.scale;
        e.Alpha = look.alpha;
        e.Red = look.red;
        e.Green = look.green;
        e.Blue = look.blue;
        return;
    }
}

void Effect::Update() {
    if (Type < kEffectBeam || Type > kEffectBomb) return;
    const EffectLook& look = kEffectLooks[Type];
    if (Type == kEffectBeam) {  // the particle falls from the saucer to the ground and rests there
        VRadius = -3;
        Move();
    }
    Alpha = Alpha < look.fade ? 0 : static_cast<uint8_t>(Alpha - look.fade);
    Scale += (look.growTo - Scale) * look.growRate;
    if (Alpha == 0) Type = kEffectFree;
    ++Age;
}

void Effect::Draw() const {
    DrawFacade->SetTextureTint(kTexUfo, DrawFacade->PackColor(Alpha, Red, Green, Blue));
    const ScreenPoint p = Screen();
    switch (Type) {
    case kEffectBeam: DrawGlow(Radius, Scale); break;
    case kEffectPerson: DrawFacade->DrawRegionScaledCentered(kTexUfo, p.x, p.y, 0, 0, 64, 64, Scale, 0); break;
    case kEffectBomb: {  // a cross
        const int w = static_cast<int>(Scale * 64), h = static_cast<int>(Scale * 32);
        DrawFacade->DrawRegionStretchedRotated(kTexUfo, p.x, p.y, 0, 0, 64, 64, w, h, kPi / 4, 0);
        DrawFacade->DrawRegionStretchedRotated(kTexUfo, p.x, p.y, 0, 0, 64, 64, w, h, -kPi / 4, 0);
        break;
    }
    default: break;
    }
}
