#include "Editor.h"

#include <algorithm>
#include <new>
#include <string>

#include "Resources.h"
#include "SaveFile.h"
#include "kit/Kit.h"

namespace {
constexpr int kKeyLeft = 0xCB, kKeyRight = 0xCD, kKeyUp = 0xC8, kKeyDown = 0xD0;
constexpr int kKeyQ = 0x10, kKeyA = 0x1E, kKeyS = 0x1F;
constexpr int kPaletteColumns = 2, kPaletteRows = 10;
constexpr int kLastObjectImage = 10;  // object values 1..10 have an image, ObjectSprites[value - 1]

// The image of a tile or object value, or kNoHandle for a value without one (0, negative or too
// large: a value read from the file is never used unchecked as an index).
kit::Handle TileImage(int v) { return v >= kFirstTile && v <= kLastTile ? VisibleTiles[v] : kit::kNoHandle; }
kit::Handle ObjectImage(int v) { return v >= 1 && v <= kLastObjectImage ? ObjectSprites[v - 1] : kit::kNoHandle; }

void PutLe16(uint8_t* out, int16_t v) {
    out[0] = static_cast<uint8_t>(static_cast<uint16_t>(v) & 0xFF);
    out[1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
}
}  // namespace

GameMode* NewEditorScreen() { return new (std::nothrow) MapBuilder; }

bool WriteStageFile(const char* path, const int16_t* tiles, const int16_t* objects) {
    uint8_t bytes[kStageFileBytes];
    for (int i = 0; i < kCells; ++i) {
        PutLe16(bytes + 2 * i, tiles[i]);
        PutLe16(bytes + 2 * kCells + 2 * i, objects[i]);
    }
    // A save never touches the old map until the new one is wholly on disk.
    return SaveFileWhole(path, bytes, sizeof bytes, "the map on disk is unchanged");
}

MapBuilder::MapBuilder() {
    kit::SetTransparentColour(0, 0, 0);
    // The system cursor stays shown after the editor is left.
    kit::ShowMouseCursor(true);
}

bool MapBuilder::CellAt(int x, int y, int* c, int* r) const {
    if (x >= kMapWidth) return false;
    // Strictly inside a cell: a point on a grid line is in none.
    int wx = x + ViewX, wy = y + ViewY;
    if (wx <= 0 || wy <= 0 || wx % kCellSize == 0 || wy % kCellSize == 0) return false;
    int cc = wx / kCellSize, rr = wy / kCellSize;
    if (cc >= kMapSide || rr >= kMapSide) return false;
    *c = cc;
    *r = rr;
    return true;
}

bool MapBuilder::PaletteCellAt(int x, int y, int* pc, int* pr) {
    for (int k = 0; k < kPaletteColumns; ++k)
        for (int j = 0; j < kPaletteRows; ++j)
            if (x > kMapWidth + kCellSize * k && x < kMapWidth + kCellSize * (k + 1) && y > kCellSize * j &&
                y < kCellSize * (j + 1)) {
                *pc = k;
                *pr = j;
                return true;
            }
    return false;
}

int MapBuilder::Update() {
    Draw();
    switch (State) {
    case kFadeIn: FadeIn(); break;
    case kEdit: {
        if (kit::IsKeyDown(kKeyLeft)) ViewX -= kViewStep;
        if (kit::IsKeyDown(kKeyRight)) ViewX += kViewStep;
        if (kit::IsKeyDown(kKeyUp)) ViewY -= kViewStep;
        if (kit::IsKeyDown(kKeyDown)) ViewY += kViewStep;
        ViewX = std::clamp(ViewX, 0, kMaxViewX);
        ViewY = std::clamp(ViewY, 0, kMaxViewY);
        int r = Cursor.Update(true);
        if (r == FairyCursor::kLeftHeld) LeftHeldFrames += 1;
        if (r == FairyCursor::kMoved) LeftHeldFrames = 0;
        if (kit::GetMouseButtons() & kit::kMouseRight) RightHeldFrames += 1;
        else RightHeldFrames = 0;
        int c, row;
        if (LeftHeldFrames % kPaintEvery == 1) {
            if (CellAt(Cursor.MouseX, Cursor.MouseY, &c, &row))
                TileLayer[CellIndex(c, row)] = static_cast<int16_t>(SelectedTile);
            int pc, pr;
            if (PaletteCellAt(Cursor.MouseX, Cursor.MouseY, &pc, &pr)) {
                if (pc == 0 && pr == 0) PaletteLayer = 1 - PaletteLayer;
                if (pr >= 1) (PaletteLayer == 0 ? SelectedTile : SelectedObject) = PaletteValue(pc, pr);
            }
        }
        if (RightHeldFrames % kPaintEvery == 1 && CellAt(Cursor.MouseX, Cursor.MouseY, &c, &row))
            ObjectLayer[CellIndex(c, row)] = static_cast<int16_t>(SelectedObject);
        if (kit::IsKeyDown(kKeyQ)) State = kBack;
        if (kit::IsKeyDown(kKeyA)) State = kLoading;
        if (kit::IsKeyDown(kKeyS)) State = kSaving;
        break;
    }
    case kBack:
        if (FadeOut()) return kModeTitle;
        break;
    case kLoading:
        if (LoadStage() == 1) State = kEdit;
        break;
    case kSaving:
        if (SaveStage() == 1) State = kEdit;
        break;
    }
    return kModeStay;
}

int MapBuilder::Draw() {
    for (int c = 0; c < kMapSide; ++c)
        for (int r = 0; r < kMapSide; ++r) {
            int x = kCellSize * c - ViewX, y = kCellSize * r - ViewY;
            kit::DrawBox(x, y, x + kCellSize, y + kCellSize, 0xFF0000, false);
            kit::DrawImage(x, y, TileImage(TileLayer[CellIndex(c, r)]), true);
            // From the cell's corner: a chaser covers four cells.
            kit::DrawImage(x, y, ObjectImage(ObjectLayer[CellIndex(c, r)]), true);
        }
    kit::DrawBox(kMapWidth, 0, kit::kScreenWidth, kit::kScreenHeight, 0x000A0A, true);
    for (int pc = 0; pc < kPaletteColumns; ++pc)
        for (int pr = 0; pr < kPaletteRows; ++pr) {
            int x = kMapWidth + kCellSize * pc, y = kCellSize * pr;
            kit::DrawBox(x, y, x + kCellSize, y + kCellSize, 0xFFFF00, false);
            if (pr < 1) continue;
            int v = PaletteValue(pc, pr);
            if (v == 0) continue;
            kit::DrawImage(x, y, PaletteLayer == 0 ? TileImage(v) : ObjectImage(v), true);
        }
    uint32_t white = kit::Colour(255, 255, 255);
    kit::DrawText(0, 0, white, "マップ制作モード");
    kit::DrawText(0, 32, white, "mapSclollX: %d", ViewX);
    kit::DrawText(0, 64, white, "mapSclollY: %d", ViewY);
    return 0;
}

int MapBuilder::LoadStage() {
    // A missing file leaves the map as it is; a short one the part it does not reach.
    if (FrameCounter == kFileFrame) ReadStageOver(kEditorFile, TileLayer, ObjectLayer);
    kit::DrawText(0, 450, kit::Colour(255, 255, 0), "Loading...");
    if (FrameCounter > kFileFrames) {
        FrameCounter = 0;
        return 1;
    }
    FrameCounter += 1;
    return 0;
}

int MapBuilder::SaveStage() {
    if (FrameCounter == kFileFrame) WriteStageFile(kEditorFile, TileLayer, ObjectLayer);
    kit::DrawText(0, 450, kit::Colour(255, 255, 0), "Saving...");
    if (FrameCounter > kFileFrames) {
        FrameCounter = 0;
        return 1;
    }
    FrameCounter += 1;
    return 0;
}
