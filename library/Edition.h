// The library edition a program is built with, and the rules that differ between editions. One
// library source is compiled once per edition; ARDEK_EDITION is set by ardek_library() (CMake).
//
// Every difference in behaviour is one field of Rules, and each field names the one file that reads
// it. Code branches on a field with `if constexpr` where the behaviour lives. The only preprocessor
// branches on ARDEK_EDITION are the saucer program's own set of facade operations: those it lacks
// and its text draws' order, in the facade files (library/*/Ardek*Pub.h and .cpp), and the polygon
// draws it has in their place (DirectXDraw9.h, DirectXDraw9Polygons.cpp). The include check keeps
// the macro out of every other file.
#pragma once
#include <array>
#include <cstdint>

#define ARDEK_EDITION_CURRENT 0  // the library as the side-view action and plane games carry it
#define ARDEK_EDITION_KADRUN 1   // the earlier state carried by the scrolling battle program
#define ARDEK_EDITION_FENDRO 2   // the earlier state carried by the saucer program

#ifndef ARDEK_EDITION
#define ARDEK_EDITION ARDEK_EDITION_CURRENT
#endif

namespace edition {

// The rows of the blend table (library/renderer/DirectXDraw9States.cpp): nine modes and "off".
constexpr int kBlendRows = 9;
constexpr int8_t kBlendOff = -1;

struct Rules {
    // library/window/Window.cpp: the window takes dropped files (DragAcceptFiles when it is created).
    bool acceptsDrops;
    // library/sound/SoundVoiceTable.cpp: a loop range found in a sound's tags at load also switches
    // the voice's loop flag on.
    bool loopFlagFromTags;
    // library/sound/ArdekSoundPub.cpp: Play applies its loop argument to the voice.
    bool playTakesLoop;
    // library/renderer/DirectXDraw9States.cpp: the blend table row each mode number writes, by mode
    // number; kBlendOff past the edition's modes and for every other number.
    std::array<int8_t, kBlendRows> blendModes;
    // library/renderer/DirectXDraw9States.cpp: a blend mode makes its texture-stage writes (false:
    // render states only, the stages keep what the device set-up gave them).
    bool blendStageWrites;
    // library/window/Window.cpp: window type 5, the full-screen type, stores the borderless style
    // (false: 5 leaves the style unchanged, as any type outside the table does).
    bool fullScreenWindowType;
    // library/window/Window.cpp: ApplyMode makes the borderless window with modes 4 and 5 (false:
    // with the borderless style's own value as the mode; 4 and 5 only move and size the window).
    bool numberedPopupModes;
    // library/renderer/DirectXDraw9Polygons.cpp: polygon vertices are stored with the pixel-centre
    // offset and SetPolygonVertex takes u and v in texels of the polygon's texture (false: stored as
    // given, SetPolygonVertex adds half a pixel and keeps u and v as they come).
    bool polygonCentreOffset;
};

inline constexpr Rules current{
    .acceptsDrops = true,
    .loopFlagFromTags = false,
    .playTakesLoop = true,
    .blendModes = {0, 1, 2, 3, 4, 5, 6, 7, 8},
    .blendStageWrites = true,
    .fullScreenWindowType = true,
    .numberedPopupModes = true,
    .polygonCentreOffset = true,
};

// The scrolling battle program's edition differs only in its blend table: seven modes set through
// render states alone, its 0 to 3 the current 0 to 3, its 4 to 6 the current 6 to 8.
inline constexpr Rules kadrun{
    .acceptsDrops = true,
    .loopFlagFromTags = false,
    .playTakesLoop = true,
    .blendModes = {0, 1, 2, 3, 6, 7, 8, kBlendOff, kBlendOff},
    .blendStageWrites = false,
    .fullScreenWindowType = true,
    .numberedPopupModes = true,
    .polygonCentreOffset = true,
};

// The saucer program: no dropped files, music that repeats through its tags alone, seven blend modes
// of render states only, a facade without the operations it lacks, its own window tables and
// polygon set.
inline constexpr Rules fendro{
    .acceptsDrops = false,
    .loopFlagFromTags = true,
    .playTakesLoop = false,
    .blendModes = {0, 1, 2, 3, 6, 7, 8, kBlendOff, kBlendOff},
    .blendStageWrites = false,
    .fullScreenWindowType = false,
    .numberedPopupModes = false,
    .polygonCentreOffset = false,
};

// The rules of the edition being compiled.
inline constexpr const Rules& rules = ARDEK_EDITION == ARDEK_EDITION_KADRUN   ? kadrun
                                      : ARDEK_EDITION == ARDEK_EDITION_FENDRO ? fendro
                                                                              : current;

}  // namespace edition
