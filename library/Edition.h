// The library edition a program is built with: one library source, compiled once per program.
// ARDEK_EDITION is set by ardek_library() (CMake); files that branch on it say so at the top.
#pragma once

#define ARDEK_EDITION_CURRENT 0  // the library as the side-view action and plane games carry it
#define ARDEK_EDITION_KADRUN 1   // the earlier state carried by the scrolling battle program
#define ARDEK_EDITION_FENDRO 2   // the earlier state carried by the saucer program

#ifndef ARDEK_EDITION
#define ARDEK_EDITION ARDEK_EDITION_CURRENT
#endif
