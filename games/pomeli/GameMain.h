// One stage: the stage file's two layers, the scroll, the frame in its collision order, the mouse
// handling, the pause menu, the goal and the miss.
#pragma once
#include <cstdint>
#include <string>

#include "GameMode.h"
#include "kit/Kit.h"

// The map: 50 x 50 cells of 48 pixels, layers indexed column by column (50 * c + r).
constexpr int kMapSide = 50;
constexpr int kCells = kMapSide * kMapSide;
constexpr int kCellSize = 48;
constexpr size_t kStageFileBytes = 2 * kCells * 2;
inline int CellIndex(int c, int r) { return kMapSide * c + r; }

// The stage file of a stage screen number: "stage/stage1-1.dat" .. "stage/stage2-6.dat"; any
// other number (stage 2-7) reads "stage1-1.dat" in the working folder.
std::string StageFileName(int stageNumber);
// Reads a stage file over the two layers: whole elements in order, a short file leaving the rest
// as it was. False when the file does not open. The editor's load.
bool ReadStageOver(const char* path, int16_t* tiles, int16_t* objects);
// The same into layers zeroed first (a short file leaves the rest 0): a stage's load.
bool ReadStageFile(const char* path, int16_t* tiles, int16_t* objects);

class GameMain : public GameMode {
public:
    enum : int32_t { kFadeIn = 0, kPlay = 1, kPause = 2, kLeave = 3, kMiss = 4 };

    explicit GameMain(int stageNumber);
    ~GameMain() override;
    int Update() override;
    // The object pass, the visible terrain, the objects and effects drawn: after the walker.
    int Draw() override;

    // The mask pass: backgrounds, mask terrain, effects in their mask form.
    int DrawStage();
    // Mouse handling after the fairy moved; r is the cursor's result.
    int ControlView(int r);
    int UpdatePauseMenu();
    void SpawnBullet(double x, double y, double speed, double angle);

    // Events of the object pass.
    void GoalReached();
    void StageLost();

    kit::Handle PauseImage = kit::kNoHandle;
    int16_t TileLayer[kCells] = {};
    int16_t ObjectLayer[kCells] = {};
    double ScrollX = 0, ScrollY = 0;
    double ScrollVX = 0, ScrollVY = 0;
    int32_t StageNumber = 0;

private:
    void LoadStage();
    void ObjectPass();
    void DrawTiles(const kit::Handle* tiles);
    int World() const { return StageNumber < kModeStageWorld2 ? 0 : 1; }
};
