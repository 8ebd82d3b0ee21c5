#include "StageMap.h"

#include "Ardek.h"
#include "GameState.h"

// Cells are addressed by their byte in the stage, so the column past the right edge is the next
// row's first tile (off the view); the drawing ends at the first cell past the stage's last byte.
void DrawStageMap() {
    const uint8_t* stage = TheStageMap.stages[TheStageMap.current];
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 14; ++c) {
            int i = (TileScroll.row + r) * StageMap::kColumns + TileScroll.column + c;
            if (i >= StageMap::kTiles) return;
            uint8_t v = stage[i];
            if (v == kTileEmpty) continue;
            DrawFacade->DrawRegion(kTexChip, TileScroll.offsetX + 32 * c, TileScroll.offsetY + 32 * r, 32 * v, 0, 32,
                                   32, 0);
        }
    }
}
