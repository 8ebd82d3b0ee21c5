// kit/: the small game kit the mouse platform game is written against. It offers one window with a
// 640x480 software back screen, image and box drawing with blending, pixel read-back, text, sounds,
// the keyboard, the mouse and a random source, by plain functions on handles.
// Stands on platform/ only (raster for every draw, image for PNG decoding, font for text, input,
// audio with its whole-file decoder, window with its presenter); shares nothing with library/.
// Loop policy: the game keeps no clock. It calls ProcessMessages, draws, and calls Flip once a
// frame; Flip waits for the next 1/60 s by itself and then presents the back screen, so a game runs
// at 60 frames a second on any display. Main thread only.
// The back screen keeps what is drawn into it until ClearBackScreen: a pixel read sees exactly what
// has been drawn so far in the frame. Drawing positions are back-screen pixels, y downward.
// Handles: an image or sound handle is an int >= 0; kNoHandle (-1) is what a failed load gives, and
// every operation on an invalid handle does nothing. Calls made before Start are safe: drawing works
// on the back screen, input reads as nothing down at (0, 0), sounds cannot be loaded yet.
// Text handed to the kit is Shift-JIS (CP932); paths use '/' or '\' as the separator.
// Limits: windowed only; one back screen; images are drawn with point sampling; one voice a sound.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace kit {

using Handle = int;
constexpr Handle kNoHandle = -1;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kFrameRate = 60;

// --- Start, frame and end ---
// Windowed mode (the only mode offered: false is ignored). Before Start.
void SetWindowed(bool windowed);
// The window's title (Shift-JIS). Before Start, or any time after.
void SetWindowText(const char* sjis);
// Opens the window (640x480 client area, centred) and the sound output. 0, or -1 when no window can
// be made; a sound output that cannot open leaves the kit silent and is no failure.
int Start();
// Closes the window and the sound output and releases every image and sound. Safe without Start.
void End();
// Handles pending window messages. 0 while the program may go on; -1 once the window was closed
// (or when the kit is not started).
int ProcessMessages();
// Shows or hides the system mouse cursor over the window.
void ShowMouseCursor(bool shown);
// Makes the back screen the target of drawing (the only target the kit has).
void DrawToBackScreen();
// Clears the back screen to black.
void ClearBackScreen();
// Waits until 1/60 s after the previous frame was due, then shows the back screen in the window
// (a frame more than 100 ms late starts the pacing afresh instead of hurrying).
void Flip();

// --- Input ---
// Whether a key is down now, by its key code (0x01 Escape, 0x10 Q, 0xC8 up, ...). Keys read as up
// while the window has no focus. Codes outside 0..255 read as up.
bool IsKeyDown(int keyCode);
// Mouse buttons down now: bit 0 left, bit 1 right.
enum : int { kMouseLeft = 1, kMouseRight = 2 };
int GetMouseButtons();
// Cursor position in client pixels (may lie outside the window while the cursor is elsewhere).
void GetMousePosition(int* x, int* y);
// Moves the cursor to a client position while the window has the focus (never while it is in the
// background); the next GetMousePosition sees it there.
void WarpMouse(int x, int y);

// --- Images ---
// Loads a PNG (or JPG, BMP, TGA) file. kNoHandle when it is missing or cannot be decoded.
Handle LoadImage(const char* sjisPath);
// Starts decoding an image file on a worker thread, so that the next LoadImage of the same path takes
// it decoded (as the file was when read) instead of decoding it then; the images of a start-up load
// side by side. Any time, also before Start; End lets go of preloads never taken.
void PreloadImage(const char* sjisPath);
// A new image of the rectangle (x, y, w, h) of an image; kNoHandle when the image is invalid or the
// rectangle does not lie inside it.
Handle CutImage(Handle image, int x, int y, int w, int h);
// A blank (black, opaque) image of w x h pixels; kNoHandle for a side below 1 or above 4096.
Handle MakeImage(int w, int h);
// Copies the rectangle (x1, y1)-(x2, y2) of the back screen into the image at its top-left corner,
// clipped to both.
void CopyScreenToImage(int x1, int y1, int x2, int y2, Handle image);
// Releases an image; its handle becomes invalid.
void DeleteImage(Handle image);
// The image's size; false (0 x 0) for an invalid handle.
bool GetImageSize(Handle image, int* w, int* h);
// The image with its top-left corner at (x, y). transparent: pixels of the transparent colour and
// the image's own transparent pixels are left out.
void DrawImage(int x, int y, Handle image, bool transparent);
// The image centred at (x, y), scaled, turned clockwise by angle radians and mirrored left to right
// when asked. At scale 1 and angle 0 it covers exactly the pixels from x - w/2, y - h/2 (halves of
// an odd size rounded up on the left and top).
void DrawImageCentred(int x, int y, double scale, double angle, Handle image, bool transparent, bool mirror = false);
// A box from (x1, y1) to (x2, y2), the right and bottom edges excluded, filled or as a one-pixel
// outline, in a colour 0xRRGGBB.
void DrawBox(int x1, int y1, int x2, int y2, uint32_t colour, bool filled);
// Blending of the draws that follow. None: drawn as they are. Alpha: over what is there at opacity
// param. Add: added to what is there at intensity param. param is clamped to 0..255; 255 is exact.
enum class Blend { None, Alpha, Add };
void SetBlend(Blend mode, int param);
// Multiplies the colours of the draws that follow by (r, g, b) / 255, each clamped to 0..255;
// (255, 255, 255) leaves them as they are.
void SetBrightness(int r, int g, int b);
// The colour 0xRRGGBB of (r, g, b), each taken modulo 256.
uint32_t Colour(int r, int g, int b);
// The colour of a back-screen pixel as 0xRRGGBB; -1 outside the screen.
int ReadPixel(int x, int y);
// The colour left out by transparent draws; black (0, 0, 0) at first.
void SetTransparentColour(int r, int g, int b);
// printf-style text (Shift-JIS) in the kit's default font (16 pixels a line) with its top-left
// corner at (x, y), in a colour 0xRRGGBB. The text is formatted into 1024 bytes and cut there.
void DrawText(int x, int y, uint32_t colour, const char* format, ...) __attribute__((format(printf, 4, 5)));

// --- Sounds ---
// Loads a WAVE (PCM) or Ogg Vorbis file, whole. It is decoded on a worker thread, so the load returns
// at once; the first play of the sound waits for the decoding if it is not over yet. kNoHandle when
// the file is missing (not a regular file), or before Start; a file that turns out not to decode
// gives a handle that plays nothing. A silent kit (no sound output) still gives handles; they play
// nothing.
Handle LoadSound(const char* sjisPath);
// Where a looped sound goes on after its end, in milliseconds from its start (at first the file's
// "LOOPSTART" comment, else 0). A point at or beyond the end is ignored.
void SetSoundLoopPoint(int milliseconds, Handle sound);
// Volume 0 (silent) .. 255 (as recorded, the default), clamped.
void SetSoundVolume(int volume, Handle sound);
// Plays a sound from its start, once or looped; a sound that is playing starts again.
enum class Play { Once, Loop };
void PlaySound(Handle sound, Play mode);
void StopSound(Handle sound);
bool IsSoundPlaying(Handle sound);

// --- Files ---
// Opens a file with an fopen mode ("rb", "wb", ...), as fopen does, but only a regular file and
// never waiting: a FIFO, a folder or a device in its place gives null at once, as a missing file
// does. The path is Shift-JIS. Any time, also before Start.
std::FILE* OpenFile(const char* sjisPath, const char* mode);

// --- Random ---
// An integer from 0 to max inclusive (0 for max below 1). Seeded from the clock at Start.
int Random(int max);
void SeedRandom(uint32_t seed);

}  // namespace kit
