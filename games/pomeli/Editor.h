// The stage editor: the 50 x 50 map as a grid scrolled with the arrow keys, painted with the mouse
// (left button: terrain, right button: objects) from a palette on the right, and loaded from and
// saved to "stage.dat" in the working folder in the stage file format.
#pragma once
#include <cstdint>

#include "GameMain.h"
#include "GameMode.h"

constexpr const char* kEditorFile = "stage.dat";

class MapBuilder : public GameMode {
public:
    enum : int32_t { kFadeIn = 0, kEdit = 1, kBack = 2, kLoading = 3, kSaving = 4 };
    static constexpr int kViewStep = 4;                       // pixels an arrow key moves the view a frame
    static constexpr int kMaxViewX = 1760, kMaxViewY = 1920;  // the view stops here
    static constexpr int kMapWidth = 544;                     // the map area; the palette strip follows
    static constexpr int kPaintEvery = 8;                     // a held button paints every 8th frame
    static constexpr int kFileFrame = 32;                     // the frame of a load or save that does the file work
    static constexpr int kFileFrames = 60;                    // ... which ends after this frame

    MapBuilder();
    int Update() override;
    int Draw() override;

    // One frame of loading or saving "stage.dat": 1 when finished, else 0.
    int LoadStage();
    int SaveStage();

    // The map cell under a screen point, false outside the map area or on a grid line.
    bool CellAt(int x, int y, int* c, int* r) const;
    // The palette cell under a screen point (column 0..1, row 0..9), false elsewhere.
    static bool PaletteCellAt(int x, int y, int* pc, int* pr);
    // The value of palette cell (pc, pr) for pr >= 1: 0 to 17.
    static int PaletteValue(int pc, int pr) { return 2 * (pr - 1) + pc; }

    int16_t TileLayer[kCells] = {};
    int16_t ObjectLayer[kCells] = {};
    int32_t ViewX = 0, ViewY = 0;
    int32_t LeftHeldFrames = 0;
    int32_t RightHeldFrames = 0;
    int32_t SelectedTile = 0;
    int32_t SelectedObject = 0;
    int32_t PaletteLayer = 0;  // 0 tiles, 1 objects
};

// Writes the two layers as a stage file beside path and renames it over path. False (a message on
// stderr, the old file kept) when any step fails.
bool WriteStageFile(const char* path, const int16_t* tiles, const int16_t* objects);
