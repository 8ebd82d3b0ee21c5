// The stage: four tile maps of 50 x 14 tiles of 32 x 32 pixels read from "./data/stage%d.dat",
// the tile collision of a character's 20 x 32 box, the camera and the visible tiles.
#pragma once
#include <cstdint>

// Tile values: 0 and 1 solid, 2 one-way platform, 3..254 passable scenery, 255 empty.
constexpr uint8_t kTilePlatform = 2;
constexpr uint8_t kTileFirstSpawn = 3;  // cells of this value or more are spawn cells
constexpr uint8_t kTileEmpty = 255;

class StageMap {
public:
    static constexpr int kColumns = 50;
    static constexpr int kRows = 14;
    static constexpr int kTiles = kColumns * kRows;
    static constexpr int kStages = 4;

    // The current stage's tile in row r and column c; 255 outside the stage.
    uint8_t Tile(int r, int c) const;
    // Whether the stage has a spawn cell (a value of 3 or more).
    bool HasSpawnCell(int stage) const;
    // Chooses the current stage at random among the stages that have a spawn cell; false (the
    // current stage unchanged) when none has one.
    bool ChooseStage();
    // The centre of a random spawn cell of the current stage, each cell with the same chance;
    // false (x, y unchanged) when the stage has none.
    bool RandomSpawnCell(int32_t* x, int32_t* y) const;
    // Resolves the character box around (x, y) against the current stage; vy is read for its sign
    // only, drop disables the one-way platforms. The resolved position goes to (nx, ny); the
    // result is true when the box stands on nothing (in the air).
    bool Collide(int32_t x, int32_t y, int32_t vy, int32_t* nx, int32_t* ny, bool drop) const;
    // All four stages zero (solid) and stage 0 current, as at program start.
    void Clear();

    uint8_t stages[kStages][kTiles] = {};
    int32_t current = 0;
};

struct CameraPoint {
    int32_t x = 200;
    int32_t y = 112;
};

// The first visible tile and the screen position of its top-left corner.
struct TileScrollState {
    int32_t column = 0;
    int32_t row = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
};

extern StageMap TheStageMap;
extern CameraPoint Camera;
extern TileScrollState TileScroll;

// Reads the four stage files through file slot 0; on the first that cannot be opened shows the
// error box and stops (false). The count of bytes read is not checked: a short file fills the
// start of its stage.
bool LoadStages();
// Camera = (x, y) limited to 200..1400, 112..336.
void SetCamera(int32_t x, int32_t y);
// Moves the camera an eighth of the way to the player.
void FollowCamera();
void UpdateTileScroll();
void DrawStageMap();

// The screen position in the 400 x 225 frame texture of a world point.
inline int32_t ScreenX(int32_t wx, const CameraPoint& c) { return wx - c.x + 200; }
inline int32_t ScreenY(int32_t wy, const CameraPoint& c) { return wy - c.y + 112; }
