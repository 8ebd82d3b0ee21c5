#include "SystemCalls.h"

#include "Ardek.h"

void ShowStageErrorBox() {
    MessageBoxA(WindowFacade->GetHandle(), "ステージファイルの読み込みに失敗", nullptr, MB_ICONERROR | MB_OK);
}

void HideCursor() { ShowCursor(0); }
