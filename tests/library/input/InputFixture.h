// An input object on a window of the scripted event driver, updated frame by frame as the run loop
// does it. The window procedure hands WM_INPUT to the object as the library's own does.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "library/input/DirectXInput.h"
#include "platform/input/Input.h"
#include "platform/window/Seams.h"
#include "platform/window/Window.h"

namespace inputtest {

inline DirectXInput*& CurrentInput() {
    static DirectXInput* input = nullptr;
    return input;
}

inline platform::window::LRESULT TestProc(HWND h, uint32_t msg, WPARAM wp, LPARAM lp) {
    if (msg == platform::window::WM_INPUT && CurrentInput()) CurrentInput()->OnRawInput(lp);
    return platform::window::DefWindowProcA(h, msg, wp, lp);
}

class InputFixture : public ::testing::Test {
protected:
    // Devices that must exist before set-up (virtual gamepads) are made in this hook.
    virtual void BeforeInitialize() {}

    void SetUp() override {
        namespace w = platform::window;
        w::ResetForTest();
        w::SelectEventDriver("scripted");
        platform::input::ResetKeyState();
        platform::input::ResetMouseState();
        w::WNDCLASSEXA wc;
        wc.lpfnWndProc = TestProc;
        wc.lpszClassName = "INPUTFIXTURE";
        ASSERT_TRUE(w::RegisterClassExA(&wc));
        window = w::CreateWindowExA(0, "INPUTFIXTURE", "input", w::WS_CAPTION | w::WS_SYSMENU, 120, 80, 326, 266,
                                    nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        BeforeInitialize();
        input = std::make_unique<DirectXInput>();
        CurrentInput() = input.get();
        input->Initialize(window, nullptr);
    }

    void TearDown() override {
        CurrentInput() = nullptr;
        input.reset();
        platform::window::ResetForTest();
    }

    // One pass of the run loop's input part: messages of the next pump, then the five updates.
    void Frame() {
        platform::window::MSG m;
        while (platform::window::PeekMessageA(&m)) platform::window::DispatchMessageA(&m);
        input->UpdateGamepads();
        input->SendGamepadKeys();
        keyboardResult = input->UpdateKeyboard();
        mouseResult = input->UpdateMouse();
        input->UpdateRawMice();
    }

    HWND window = nullptr;
    std::unique_ptr<DirectXInput> input;
    int keyboardResult = -1;
    int mouseResult = -1;
};

}  // namespace inputtest
