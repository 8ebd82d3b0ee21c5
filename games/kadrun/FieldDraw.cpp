// The field of a battle or of the training: sky, status panel with the soldier, blocks, pickups.
#include "Ardek.h"
#include "Battle.h"
#include "GameState.h"
#include "Status.h"

namespace {
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kBlockColours[] = {0xFF555555u, 0xFF882222u, 0xFF228822u};
constexpr int32_t kBlockBorder = 3;
}  // namespace

void DrawField(int32_t mode) {
    DrawFacade->FillRectangle(0, 0, kScreenWidth, kFloorY, DrawFacade->PackColor(255, 153, 217, 234));
    DrawStatusPanel(mode);
    // Blocks are drawn over the soldier and his hit box.
    for (const Obstacle& o : Obstacles) {
        DrawFacade->FillRectangle(o.x, o.y, o.width, kLaneHeight, kBlack);
        DrawFacade->FillRectangle(o.x + kBlockBorder, o.y + kBlockBorder, o.width - 2 * kBlockBorder,
                                  o.height - 2 * kBlockBorder, kBlockColours[o.colour]);
    }
    for (const Pickup& p : Pickups) DrawPickup(p);
}

void DrawPickup(const Pickup& p) {
    DrawFacade->OutlineRectangle(p.x - 1, p.y - 1, kPickupSize + 1, kPickupSize + 1, kBlack, 1.0, 0);
    DrawFacade->DrawRegion(kTexSheet, p.x, p.y, kPickupSize * p.type, 0, kPickupSize, kPickupSize, 0);
}
