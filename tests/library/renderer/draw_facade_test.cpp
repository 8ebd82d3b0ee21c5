#include "library/renderer/ArdekDrawPub.h"
#include "library/lifecycle/ArdekLibrary.h"
#include "library/renderer/DirectXDraw9.h"
#include "library/Globals.h"
#include "tests/support/TestGame.h"

#include "platform/device/Device.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

namespace {
ArdekDrawPub* D = nullptr;

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

std::vector<uint32_t> Snapshot(int* w, int* h) {
    std::shared_ptr<platform::device::DeviceSurface> bb;
    TheRenderer->GetDevice()->GetBackBuffer(0, 0, platform::device::D3DBACKBUFFER_TYPE_MONO, &bb);
    auto& s = bb->Pixels();
    *w = s.Width();
    *h = s.Height();
    std::vector<uint32_t> out;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) out.push_back(s.Pixel(x, y) | 0xFF000000u);
    return out;
}

struct OffsetCase {
    const char* name;
    bool moves;
    std::function<void()> draw;
};

// Draws each case at offset (0, 0) and at (10, 20) and compares the two pictures.
std::vector<std::string> RunOffsetCases(const std::vector<OffsetCase>& cases) {
    std::vector<std::string> problems;
    for (const auto& c : cases) {
        int w, h;
        DrawFacade->SetDrawOffsetX(0);
        DrawFacade->SetDrawOffsetY(0);
        DrawFacade->ClearTarget(kBlack);
        c.draw();
        auto a = Snapshot(&w, &h);
        DrawFacade->SetDrawOffsetX(10);
        DrawFacade->SetDrawOffsetY(20);
        DrawFacade->ClearTarget(kBlack);
        c.draw();
        auto b = Snapshot(&w, &h);
        int dx = c.moves ? 10 : 0, dy = c.moves ? 20 : 0;
        int drawn = 0, wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint32_t pa = a[y * w + x];
                if (pa != kBlack) ++drawn;
                int bx = x + dx, by = y + dy;
                if (bx < w && by < h && b[by * w + bx] != pa) ++wrong;
            }
        if (drawn == 0) problems.push_back(std::string(c.name) + ": drew nothing");
        if (wrong) problems.push_back(std::string(c.name) + ": " + std::to_string(wrong) + " pixels off");
    }
    DrawFacade->SetDrawOffsetX(0);
    DrawFacade->SetDrawOffsetY(0);
    return problems;
}

TEST(DrawFacade, OffsetMovesShapesAndRegionsButNotPoints) {
    testgame::LibraryScope lib;
    std::vector<std::string> problems;
    auto& hooks = testgame::Get();
    hooks.load = [&] {
        DrawFacade->CreateBlankTexture(1, 8, 8, 0);
        DrawFacade->RenderToTexture(1);
        DrawFacade->ClearTarget(0xFF3366CC);
        DrawFacade->FillRectangle(0, 0, 4, 4, 0xFFFFCC00);
        DrawFacade->RenderToScreen();
        D = DrawFacade;
        problems = RunOffsetCases({
            {"DrawPoint", false, [] { D->DrawPoint(5, 5, kWhite); }},
            {"DrawText", false, [] { D->DrawText(0, 2, 2, "Ab%d", 7); }},
            {"DrawTextColored", false, [] { D->DrawTextColored(0, 2, 2, 0xFFFF0000, "Ab"); }},
            {"DrawLineSegment", true, [] { D->DrawLineSegment(2, 3, 30, 17, kWhite, 1.0, 0); }},
            {"OutlineRectangle", true, [] { D->OutlineRectangle(3, 3, 20, 10, kWhite, 1.0, 0); }},
            {"OutlineRectangleCentered", true, [] { D->OutlineRectangleCentered(20, 20, 20, 10, kWhite, 1.0, 0); }},
            {"FillRectangle", true, [] { D->FillRectangle(3, 4, 10, 6, kWhite); }},
            {"FillQuadGradient", true,
             [] { D->FillQuadGradient(2, 2, 20, 2, 2, 20, 20, 20, kWhite, kWhite, 0xFF808080, 0xFF808080); }},
            {"FillRectangleGradient", true,
             [] { D->FillRectangleGradient(2, 2, 12, 12, kWhite, 0xFF00FF00, kWhite, 0xFF0000FF); }},
            {"FillQuad", true, [] { D->FillQuad(2, 2, 20, 4, 2, 20, 22, 22, kWhite); }},
            {"FillRectangleCentered", true, [] { D->FillRectangleCentered(15, 15, 10, 6, kWhite); }},
            {"FillRectangleGradientCentered", true,
             [] { D->FillRectangleGradientCentered(15, 15, 10, 6, kWhite, kWhite, kWhite, kWhite); }},
            {"OutlineCircle", true, [] { D->OutlineCircle(15, 15, 8, kWhite, 1.0, 0); }},
            {"OutlineEllipse", true, [] { D->OutlineEllipse(15, 15, 10, 6, kWhite, 1.0, 0); }},
            {"FillCircle", true, [] { D->FillCircle(15, 15, 8, kWhite); }},
            {"FillEllipse", true, [] { D->FillEllipse(15, 15, 10, 6, kWhite); }},
            {"DrawRegion", true, [] { D->DrawRegion(1, 3, 3, 0, 0, 8, 8, 0); }},
            {"DrawRegionCentered", true, [] { D->DrawRegionCentered(1, 12, 12, 0, 0, 8, 8, 1); }},
            {"DrawRegionScaled", true, [] { D->DrawRegionScaled(1, 3, 3, 0, 0, 8, 8, 2.0, 0); }},
            {"DrawRegionStretched", true, [] { D->DrawRegionStretched(1, 3, 3, 0, 0, 8, 8, 16, 4, 0); }},
            {"DrawRegionScaledCentered", true, [] { D->DrawRegionScaledCentered(1, 12, 12, 0, 0, 8, 8, 2.0, 0); }},
            {"DrawRegionStretchedCentered", true,
             [] { D->DrawRegionStretchedCentered(1, 12, 12, 0, 0, 8, 8, 16, 4, 0); }},
            {"DrawRegionRotated", true, [] { D->DrawRegionRotated(1, 12, 12, 0, 0, 8, 8, 0.5, 0); }},
            {"DrawRegionRotatedDegrees", true, [] { D->DrawRegionRotatedDegrees(1, 12, 12, 0, 0, 8, 8, 30.0, 0); }},
            {"DrawRegionScaledRotated", true, [] { D->DrawRegionScaledRotated(1, 12, 12, 0, 0, 8, 8, 1.5, 0.5, 0); }},
            {"DrawRegionStretchedRotated", true,
             [] { D->DrawRegionStretchedRotated(1, 12, 12, 0, 0, 8, 8, 12, 6, 0.5, 0); }},
            {"DrawRegionScaledRotatedDegrees", true,
             [] { D->DrawRegionScaledRotatedDegrees(1, 12, 12, 0, 0, 8, 8, 1.5, 30.0, 0); }},
            {"DrawRegionStretchedRotatedDegrees", true,
             [] { D->DrawRegionStretchedRotatedDegrees(1, 12, 12, 0, 0, 8, 8, 12, 6, 30.0, 0); }},
            {"DrawRegionToCorners", true, [] { D->DrawRegionToCorners(1, 0, 0, 8, 8, 3, 3, 20, 5, 2, 18, 22, 20, 0); }},
        });
        return 0;
    };
    lib.Run();
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

TEST(DrawFacade, FormattedTextIsDrawnAsItStands) {
    testgame::LibraryScope lib;
    std::vector<uint32_t> formatted, plain;
    auto& hooks = testgame::Get();
    hooks.load = [&] {
        int w, h;
        DrawFacade->ClearTarget(kBlack);
        DrawFacade->DrawText(0, 4, 4, "%s", "100% %d");
        formatted = Snapshot(&w, &h);
        DrawFacade->ClearTarget(kBlack);
        TheRenderer->DrawString(0, 4, 4, "100% %d");
        plain = Snapshot(&w, &h);
        return 0;
    };
    lib.Run();
    EXPECT_EQ(formatted, plain);
    int lit = 0;
    for (uint32_t p : plain) lit += p != kBlack;
    EXPECT_GT(lit, 10);
}

void Format(char (&buffer)[ArdekDrawPub::kTextBufferSize], const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatText(buffer, format, args);
    va_end(args);
}

TEST(DrawFacade, LongTextIsCutAt1023BytesWithoutSplittingACharacter) {
    char buffer[ArdekDrawPub::kTextBufferSize];
    std::string ascii(2000, 'a');
    Format(buffer, "%s", ascii.c_str());
    EXPECT_EQ(std::string(buffer), ascii.substr(0, 1023));
    std::string sjis = std::string(1022, 'a') + "\x83\x58" + "bbb";  // a double-byte character across the cut
    Format(buffer, "%s", sjis.c_str());
    EXPECT_EQ(std::string(buffer), std::string(1022, 'a'));
    Format(buffer, "%2.2f_%6d", 59.94, 120);
    EXPECT_STREQ(buffer, "59.94_   120");
}

TEST(DrawFacade, OffsetSettersReturnThePreviousValue) {
    testgame::LibraryScope lib;
    EXPECT_EQ(DrawFacade->SetDrawOffsetX(10), 0);
    EXPECT_EQ(DrawFacade->SetDrawOffsetX(-5), 10);
    EXPECT_EQ(DrawFacade->SetDrawOffsetY(7), 0);
    EXPECT_EQ(DrawFacade->SetDrawOffsetY(0), 7);
}

TEST(DrawFacade, TextureCapacityOnlyInGameConfigure) {
    testgame::LibraryScope lib;
    unsigned inConfigure = 0, inLoad = 1;
    unsigned capacityInLoad = 0;
    auto& hooks = testgame::Get();
    hooks.configure = [&] {
        inConfigure = DrawFacade->SetTextureCapacity(64);
        return 0;
    };
    hooks.load = [&] {
        inLoad = DrawFacade->SetTextureCapacity(512);
        capacityInLoad = TheRenderer->GetTextureCapacity();
        return 0;
    };
    lib.Run();
    EXPECT_EQ(inConfigure, 64u);
    EXPECT_EQ(inLoad, 0u);
    EXPECT_EQ(capacityInLoad, 64u);
    EXPECT_EQ(DrawFacade->CreateBlankTexture(63, 4, 4, 0), 1);  // phase 6: the table is gone
}

}  // namespace
