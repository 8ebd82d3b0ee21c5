// Lettering from an installed font: fontconfig finds the face, FreeType draws the glyphs.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

struct TextStyle {
    std::string font = "DejaVu Sans:bold";  // a fontconfig pattern
    int size = 16;                          // pixel height of the em
    Rgba fill{255, 255, 255, 255};
    Rgba fillBottom{255, 255, 255, 255};  // the fill runs top to bottom from fill to fillBottom
    Rgba outline{0, 0, 0, 0};             // alpha 0: none
    int outlineWidth = 1;
    Rgba shadow{0, 0, 0, 0};  // alpha 0: none
    int shadowX = 1, shadowY = 1;
    bool mono = false;   // hard-edged glyphs for pixel art
    double spacing = 0;  // extra pixels between letters
    enum Anchor { Left, Center, Right } anchor = Left;
};

// A coverage mask (0..1) of the text's ink, with the pen origin's offset inside it.
struct TextMask {
    int width = 0, height = 0;
    int originX = 0, baselineY = 0;  // where the pen started, inside the mask
    int ascent = 0;                  // pixels from the em top to the baseline
    std::vector<float> coverage;
};

// Throws std::runtime_error when no font matches or a face cannot be opened.
TextMask RenderText(const std::string& utf8, const TextStyle& style);

// Frees fontconfig's caches; called once when the program is done with lettering.
void ReleaseFonts();

// Draws the text with the top of its em box at y; x is its left edge, centre or right edge by anchor.
void DrawText(Canvas& canvas, int x, int y, const std::string& utf8, const TextStyle& style);

}  // namespace assetgen
