// The game's own calls to the window system, outside the library: the error box of a stage file
// that cannot be read, and hiding the mouse cursor over the window.
#pragma once

// A modal error box owned by the game window: "ステージファイルの読み込みに失敗", default caption.
void ShowStageErrorBox();
void HideCursor();
