// One play frame of the real program on the real library, headless: the drawing calls in their
// order with their blend modes, forwarded to the renderer, and what they leave in the back buffer:
// what lies on the far half is hidden by the planet, what lies on the near half shows over it.
#include <gtest/gtest.h>

#include <functional>

#include "library/lifecycle/ArdekLibrary.h"
#include "games/fendro/Creatures.h"
#include "library/renderer/DirectXDraw9.h"
#include "tests/games/fendro/FendroFixture.h"
#include "tests/support/LibraryProgram.h"
#include "games/fendro/GameState.h"
#include "games/fendro/Ufo.h"

#include "platform/device/Device.h"

namespace {

using fendro_test::Log;

// The library object with a hook before each frame of the main loop and one after the game has
// drawn it, before the present.
class ProbeLibrary : public ArdekLibrary {
public:
    std::function<void()> before;
    std::function<bool()> drawn;  // true ends the run
    int BeginFrame() override {
        if (GetPhase() == kPhaseMainLoop && before) before();
        return ArdekLibrary::BeginFrame();
    }
    int WaitForNextFrame(int endFrame) override {
        if (GetPhase() == kPhaseMainLoop && drawn && drawn()) SetRunning(0);
        return ArdekLibrary::WaitForNextFrame(endFrame);
    }
};

uint32_t BackPixel(int x, int y) {
    std::shared_ptr<platform::device::DeviceSurface> bb;
    TheRenderer->GetDevice()->GetBackBuffer(0, 0, platform::device::D3DBACKBUFFER_TYPE_MONO, &bb);
    return bb->Pixels().Pixel(x, y);
}

int Channel(uint32_t c, int shift) { return static_cast<int>(c >> shift & 0xFF); }

// Entries of the log without the tints of free effect slots (black, opaque).
Log Drawing(const Log& log) {
    Log out;
    for (const std::string& s : log)
        if (s != "SetTextureTint 0 FF000000") out.push_back(s);
    return out;
}

TEST(PlayFrame, FarThenPlanetThenNearThenSaucer) {
    fendro_test::Harness harness{fendro_test::Layout()};
    harness.where = fendro_test::Where;
    fendro_test::ResetGame();
    game_test::LibraryProgram<ProbeLibrary> library;
    fendro_test::DrawLog recorder;
    recorder.forward = true;
    ArdekDrawPub* real = DrawFacade;

    int frame = 0;
    Log log;
    uint32_t farCreature = 0, nearCreature = 0, bare = 0, farFlash = 0, nearFlash = 0, space = 0;
    library->before = [&] {
        ++frame;
        if (frame == 1) Scene = kSceneNewGame;  // straight from the title into a round
        if (frame != 3) return;
        // The results of the round, so nothing spawns or steers: one person on each half of the
        // planet, one flash on each.
        ReadyTimer = RoundTimer = 0;
        CreatureTable[0].Kind = kCreaturePerson;
        CreatureTable[0].Radius = 150;
        CreatureTable[0].Longitude = kPi;  // behind the planet, seen through its middle
        CreatureTable[0].Polar = 1.0f;
        CreatureTable[1] = CreatureTable[0];
        CreatureTable[1].Longitude = 0;
        CreatureTable[1].Polar = kPi / 2;  // the centre of the disc
        AddEffect(kEffectPerson, 150, kPi, 2.0f);
        AddEffect(kEffectBomb, 150, 0.6f, 2.0f);
        DrawFacade = &recorder;
    };
    library->drawn = [&] {
        if (frame != 3) return false;
        DrawFacade = real;
        log = recorder.log;
        farCreature = BackPixel(319, 158);
        nearCreature = BackPixel(320, 240);
        farFlash = BackPixel(319, 302);
        nearFlash = BackPixel(397, 302);
        bare = BackPixel(250, 200);
        space = BackPixel(20, 300);
        return true;
    };
    EXPECT_EQ(harness.Run(library), 0);

    const Log expected = {
        "ClearTarget FF000000",
        "SetBlendMode 0",
        "SetBlendMode 1",
        "SetTextureTint 0 F532FF32",
        "DrawRegionScaledCentered 0 319 302 0 0 64 64 0.575 0",  // the far flash (grown for one frame)
        "SetBlendMode 0",
        "DrawLineSegment 319 158 319 158 EE32FF43 1.000 0",  // the far person
        "FillRectangleCentered 319 158 10 10 EE32FF43",
        "FillCircle 320 240 150 F9438999",
        "DrawLineSegment 320 240 320 240 EE32FF43 1.000 0",  // the near person
        "FillRectangleCentered 320 240 10 10 EE32FF43",
        "SetBlendMode 1",
        "SetTextureTint 0 F7FF1414",
        "DrawRegionStretchedRotated 0 397 302 0 0 64 64 36 18 0.785 0",  // the near bomb flash
        "DrawRegionStretchedRotated 0 397 302 0 0 64 64 36 18 -0.785 0",
        "SetBlendMode 0",
        "DrawLineSegment 320 133 320 66 FFFAFAFA 2.000 0",  // the saucer
        "SetTextureTint 0 66AAFFFF",
        "SetBlendMode 1",
        "DrawRegionStretchedRotated 0 320 88 0 0 64 64 56 40 0.000 0",
        "DrawRegionStretchedRotated 0 320 77 0 0 64 64 35 25 0.000 0",
        "SetBlendMode 0",
        "FillCircle 320 66 10 FFFAFAFA",
        "SetTextureTint 0 FFFFFFFF",
    };
    Log drawing = Drawing(log);
    ASSERT_GT(drawing.size(), expected.size());
    drawing.resize(expected.size());
    EXPECT_EQ(drawing, expected);

    // The planet lets 6/255 of what lies behind it through: the far person and flash barely
    // show; the near ones stand out.
    for (int shift : {16, 8, 0}) {
        EXPECT_NEAR(Channel(farCreature, shift), Channel(bare, shift), 8) << shift;
        EXPECT_NEAR(Channel(farFlash, shift), Channel(bare, shift), 8) << shift;
    }
    EXPECT_GT(Channel(nearCreature, 8), 0xE0);  // green
    EXPECT_LT(Channel(nearCreature, 16), 0x60);
    EXPECT_GT(Channel(nearFlash, 16), Channel(bare, 16) + 60);  // the additive red cross
    EXPECT_NEAR(Channel(bare, 16), 0x43, 4);                    // the planet's colour, nearly opaque over black
    EXPECT_NEAR(Channel(bare, 8), 0x89, 4);
    EXPECT_NEAR(Channel(bare, 0), 0x99, 4);
    EXPECT_EQ(space & 0xFFFFFF, 0u);
}

}  // namespace
