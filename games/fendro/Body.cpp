#include "Body.h"

#include <cmath>

#include "Ardek.h"
#include "GameState.h"
#include "Ufo.h"

float CameraLongitude = 0;

float Wrap(float a) {
    if (a > kPi) a -= 2 * kPi;
    if (a < -kPi) a += 2 * kPi;
    return a;
}

void Body::Move() {
    Longitude += VLongitude;
    Radius += VRadius;
    Polar += VPolar;
    Settle();
}

void Body::Settle() {
    if (Polar > kPi) {  // over the bottom pole: to the other side of the planet
        Polar = 2 * kPi - Polar;
        Longitude += kPi;
        VPolar = -VPolar;
    }
    if (Polar < 0) {  // over the top pole
        Longitude += kPi;
        Polar = -Polar;
        VPolar = -VPolar;
    }
    if (Longitude > kPi) Longitude -= 2 * kPi;
    if (Longitude < -kPi) Longitude += 2 * kPi;
    if (Radius < kPlanetRadius) {
        Radius = kPlanetRadius;
        VRadius *= -0.8f;
        if (std::fabs(VRadius) < 0.01f) VRadius = 0;
    }
}

ScreenPoint Body::ScreenAt(float rho) const {
    const double dl = Longitude - CameraLongitude;
    return {static_cast<int>(kCentreX + std::sin(dl) * rho * std::sin(static_cast<double>(Polar))),
            static_cast<int>(kCentreY - std::cos(static_cast<double>(Polar)) * rho)};
}

bool Body::IsNear() const {
    const float d = Wrap(Longitude - CameraLongitude);
    return d >= -kPi / 2 && d <= kPi / 2;
}

void Body::DrawGlow(float rho, double k) const {
    const double dl = Longitude - CameraLongitude;
    const double polar = Polar;
    const ScreenPoint p = ScreenAt(rho);
    const int w = static_cast<int>(static_cast<int>((std::cos(dl) + 0.1) * 64) * k);
    const int h = static_cast<int>(static_cast<int>((std::sin(polar) + 0.1) * 64) * k);
    const double angle = -(kPi / 2.0) * std::sin(dl / 2) * std::cos(polar);
    DrawFacade->DrawRegionStretchedRotated(kTexUfo, p.x, p.y, 0, 0, 64, 64, w, h, angle, 0);
}

void FollowCamera() {
    CameraLongitude += Wrap(TheUfo.Longitude - CameraLongitude) * 0.04f;
    CameraLongitude = Wrap(CameraLongitude);
}
