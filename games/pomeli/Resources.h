// The images, sounds and cleared-stage table loaded once at start-up, read by every screen.
#pragma once
#include "kit/Kit.h"

// Sub-images cut from the sheets under "Graphic/".
extern kit::Handle WalkerParts[8];
extern kit::Handle FairySprites[6];
extern kit::Handle ObjectSprites[10];
extern kit::Handle MaskTiles[8];  // tiles 1..7; 0 is no tile
extern kit::Handle VisibleTiles[8];
extern kit::Handle StageIcons[3];
extern kit::Handle Glyphs[12];
extern kit::Handle Captions[9];
extern kit::Handle Backgrounds[4];  // far and near layer of world 1, then of world 2
extern kit::Handle PanelFrames[4];
extern kit::Handle TitleParts[3];
extern kit::Handle Music[3];         // tracks 1, 2, 3
extern kit::Handle SoundEffects[5];  // se_1 .. se_5

// Indexes of FairySprites.
enum : int { kSpriteTrail = 3, kSpriteLight = 4, kSpriteSpark = 5 };
// Indexes of SoundEffects.
enum : int { kSeHover = 0, kSeConfirm = 1, kSeMiss = 2, kSeLight = 3, kSeGoal = 4 };
// Tiles with an image; any other tile value draws nothing and is not solid.
constexpr int kFirstTile = 1, kLastTile = 7;

// The music box's track: 0 silence, 1 and 2 the tracks playing.
extern int MusicTrack;

// Starts decoding every image file LoadResources loads, side by side on worker threads, so that
// its loads find them decoded. Any time before LoadResources, also before the kit starts.
void PreloadResources();
// Loads every sheet and cuts it, the music and the effects, and reads "data.dat". Returns 0.
int LoadResources();
// Plays an effect once from its start.
void PlayEffect(int effect);
