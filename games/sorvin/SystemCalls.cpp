#include "SystemCalls.h"

#include "Ardek.h"

#include "platform/window/Window.h"

void ShowStageErrorBox() {
    platform::window::MessageBoxA(WindowFacade->GetHandle(), "ステージファイルの読み込みに失敗", nullptr,
                                  platform::window::MB_ICONERROR | platform::window::MB_OK);
}

void HideCursor() { platform::window::SetCursorVisible(false); }
