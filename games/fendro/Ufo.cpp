#include "Ufo.h"

#include "Ardek.h"
#include "Creatures.h"
#include "GameState.h"

Ufo TheUfo;

namespace {

constexpr float kSteerSpeed = 0.02f;   // radians a frame with an arrow held
constexpr float kSteerGain = 0.3f;     // of the gap a frame, with an arrow held
constexpr float kReleaseGain = 0.15f;  // of the gap a frame, with none
constexpr float kDrift = 0.01f;        // of the speed lost a frame in MoveUfo

// The target speed and the gain along one axis: plus with `more` held, minus with `less` held.
void Steer(int more, int less, float* target, float* gain) {
    if (KeyHeld(more)) {
        *target = kSteerSpeed;
        *gain = kSteerGain;
    } else if (KeyHeld(less)) {
        *target = -kSteerSpeed;
        *gain = kSteerGain;
    } else {
        *target = 0;
        *gain = kReleaseGain;
    }
}

}  // namespace

void ResetUfo() {
    TheUfo = Ufo();
    CameraLongitude = 0;
}

void ControlUfo() {
    Ufo& u = TheUfo;
    if (RoundTimer > 0) {
        float t, g;
        Steer(kKeyRight, kKeyLeft, &t, &g);
        u.VLongitude += Wrap(t - u.VLongitude) * g;
        u.VLongitude = Wrap(u.VLongitude);
        Steer(kKeyDown, kKeyUp, &t, &g);
        u.VPolar += (t - u.VPolar) * g;
    }
    if (u.BeamReady) {
        if (RoundTimer > 0 && KeyHeld(kKeyZ)) {
            SoundFacade->Play(kSndBeam, false);
            AddEffect(kEffectBeam, u.Radius, u.Longitude, u.Polar);
            u.BeamOn = true;
            ++u.Heat;
        } else {
            u.BeamOn = false;
            if (u.Heat > 0) --u.Heat;
        }
        if (u.Heat >= Ufo::kHeatLimit) {
            u.BeamReady = false;
            u.BeamOn = false;
        }
    }
    // Not an else: the frame that sets the lock already cools and sounds the alarm, so the lock
    // lasts the 150 frames the heat takes to fall.
    if (!u.BeamReady) {
        SoundFacade->Play(kSndOverheat, false);
        --u.Heat;
        if (u.Heat <= 0) u.BeamReady = true;
    }
}

void MoveUfo() {
    Ufo& u = TheUfo;
    u.VLongitude += Wrap(0 - u.VLongitude) * kDrift;
    u.VLongitude = Wrap(u.VLongitude);
    u.Longitude += u.VLongitude;
    u.Radius += u.VRadius;
    u.VPolar += (0 - u.VPolar) * kDrift;
    u.Polar += u.VPolar;
    u.Settle();
}

void DrawUfo() {
    const Ufo& u = TheUfo;
    const ArgbColor circle = u.BeamReady ? 0x66AAFFFFu : 0x77FF0000u;
    const int a = static_cast<int>((Ufo::kHeatLimit - u.Heat) / 150.0 * 250.0);
    const ArgbColor beam = DrawFacade->PackColor(255, 250, a, a);  // near white when cool, red when hot
    const ScreenPoint ground = u.ScreenAt(kPlanetRadius), tip = u.ScreenAt(u.Radius + 32);
    DrawFacade->DrawLineSegment(ground.x, ground.y, tip.x, tip.y, beam, u.BeamOn ? 5.0 : 2.0, 0);
    DrawFacade->SetTextureTint(kTexUfo, circle);
    DrawFacade->SetBlendMode(kBlendAdd);
    u.DrawGlow(u.Radius, 0.8);
    u.DrawGlow(u.Radius + 16, 0.5);
    DrawFacade->SetBlendMode(kBlendAlpha);
    DrawFacade->FillCircle(tip.x, tip.y, 10, beam);
    DrawFacade->SetTextureTint(kTexUfo, 0xFFFFFFFFu);
    if (!u.BeamReady) {
        const ScreenPoint p = u.Screen();
        DrawFacade->DrawTextColored(kFontText, p.x, p.y, 0xFFFFDDCCu, "リロード中！");
    }
}
