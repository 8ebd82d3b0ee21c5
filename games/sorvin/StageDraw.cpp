#include "StageMap.h"

#include "Ardek.h"
#include "GameState.h"

// The 14 x 9 cells of the view from the first visible one; only cells inside the stage are drawn
// (at the right edge the view's last column lies past the stage, below the bottom its last rows).
void DrawStageMap() {
    const uint8_t* stage = TheStageMap.stages[TheStageMap.current];
    for (int r = 0; r < 9; ++r) {
        const int row = TileScroll.row + r;
        if (row < 0 || row >= StageMap::kRows) continue;
        for (int c = 0; c < 14; ++c) {
            const int column = TileScroll.column + c;
            if (column < 0 || column >= StageMap::kColumns) continue;
            uint8_t v = stage[row * StageMap::kColumns + column];
            if (v == kTileEmpty) continue;
            DrawFacade->DrawRegion(kTexChip, TileScroll.offsetX + 32 * c, TileScroll.offsetY + 32 * r, 32 * v, 0, 32,
                                   32, 0);
        }
    }
}
