#include <gtest/gtest.h>

#include "library/input/ArdekInputPub.h"
#include "library/input/DirectXInput.h"
#include "library/Globals.h"
#include "platform/input/Input.h"
#include "platform/window/Seams.h"
#include "platform/window/Window.h"
#include "tests/support/TestGame.h"

namespace {

TEST(InputFacade, UpdatesRunTheSameUpdateAsTheRunLoop) {
    testgame::LibraryScope scope;
    platform::input::ResetKeyState();
    for (uint32_t pump = 0; pump < 4; ++pump) platform::window::ScriptKey(pump, 29, true);  // Z
    int frames = 0;
    HoldFrames beforeSecondUpdate = -2, afterSecondUpdate = -2;
    testgame::Get().frame = [&] {
        ++frames;
        if (InputFacade->GetKeyFrames(0x2C) == 1) {
            beforeSecondUpdate = 1;
            EXPECT_EQ(InputFacade->UpdateKeyboard(), 0);
            afterSecondUpdate = InputFacade->GetKeyFrames(0x2C);
            return 1;
        }
        return frames < 10 ? 0 : 1;
    };
    scope.Run();
    EXPECT_EQ(beforeSecondUpdate, 1);
    EXPECT_EQ(afterSecondUpdate, 2) << "a key first pressed in this frame reads 2";
}

TEST(InputFacade, ResultsPassThroughUnchanged) {
    testgame::LibraryScope scope;
    platform::input::ResetKeyState();
    testgame::Get().frame = [&] {
        EXPECT_EQ(InputFacade->GetKeyFrames(300), 0);
        EXPECT_EQ(InputFacade->GetKeyFrames(-1), 0);
        EXPECT_EQ(InputFacade->GetLatestKey(), -1);
        EXPECT_EQ(InputFacade->IsKeyRepeatFrame(0x2C, 0, -1), 0);
        EXPECT_EQ(InputFacade->IsKeyRepeatFrame(0x2C, 0, 3), 1);
        EXPECT_EQ(InputFacade->GetLatestGamepadButton(0), -1);
        EXPECT_EQ(InputFacade->SetGamepadHatMode(0, 1), -1);
        EXPECT_EQ(InputFacade->MapGamepadButtonToKey(0, 0, 0x2C), 1);
        EXPECT_EQ(InputFacade->SetGamepadToKeyboard(7), 7);
        EXPECT_EQ(InputFacade->GetMouseButtonFrames(8), 0);
        EXPECT_EQ(InputFacade->SetMousePosition(3, 4), 0);
        EXPECT_EQ(InputFacade->GetMouseX(), TheInput->GetMouseX());
        EXPECT_EQ(InputFacade->SendGamepadKeys(), 0);
        EXPECT_EQ(InputFacade->ConfigureGamepads(1), TheInput->GetGamepadCount() >= 0 ? 0 : -1);
        return 1;
    };
    scope.Run();
}

}  // namespace
