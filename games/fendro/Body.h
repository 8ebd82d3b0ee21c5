// Bodies on the planet: everything that moves (the saucer, people, bombs, particles) is held in
// spherical coordinates about the planet's centre, which is drawn as a disc of radius 150 at the
// centre of the 640 x 480 screen and seen from its equator by a camera that turns about its axis.
#pragma once
#include <cstdint>

constexpr float kPi = 3.1415927f;
constexpr float kPlanetRadius = 150.0f;  // the surface
constexpr int kCentreX = 320, kCentreY = 240;

// a back into -pi..pi: above pi it loses 2 pi, then below -pi it gains 2 pi (each at most once).
float Wrap(float a);

struct ScreenPoint {
    int x, y;
    bool operator==(const ScreenPoint&) const = default;
};

struct Body {
    int32_t Age = 0;                                // frames lived
    float Radius = 0;                               // from the planet's centre, pixels
    float Longitude = 0;                            // radians, -pi..pi
    float Polar = 0;                                // radians: 0 top pole, pi/2 equator, pi bottom pole
    float VRadius = 0, VLongitude = 0, VPolar = 0;  // per frame

    // One frame of free motion: the step, the crossing of a pole, the longitude range and the
    // bounce on the surface.
    void Move();
    // The poles, the longitude range and the surface, after the coordinates have been stepped.
    void Settle();

    // Where the body is drawn at radius rho (the camera's longitude difference is not wrapped).
    ScreenPoint ScreenAt(float rho) const;
    ScreenPoint Screen() const { return ScreenAt(Radius); }
    // On the half of the planet that faces the camera (drawn in front of the disc).
    bool IsNear() const;
    // The glow sprite at radius rho, k times its size: narrower towards the planet's limb and
    // flatter towards the poles.
    void DrawGlow(float rho, double k) const;
};

// The longitude shown at the centre of the planet disc.
extern float CameraLongitude;

// The camera's step after the frame's updates: 4 % of the way towards the saucer.
void FollowCamera();
