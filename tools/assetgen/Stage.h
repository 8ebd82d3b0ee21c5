// Stage sources (.stg): tile grids of characters and the legends that give each its number.
//
//   size COLUMNS ROWS
//   cell u8|s16|s32          bytes of each cell, little endian (default u8)
//   order rows|columns       rows from the top, each from the left (default); or columns from the
//                            left, each from the top
//   legend   (block of "c VALUE [VALUE_UNDER_OTHER]" lines: the second value is used when the cell
//             above holds a different character, or the cell is in the top row; e.g. grass on top)
//   grid     (block of ROWS lines of COLUMNS characters): one layer, read with the legend before it
//   require solid-bottom BELOW      every cell of the last grid's bottom row is below BELOW
//   require cells-at-least MIN N    at least N cells of the last grid hold MIN or more
//
// The output is the layers one after another, no header.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/Script.h"

namespace assetgen {

struct Stage {
    int columns = 0, rows = 0;
    std::vector<std::vector<int>> layers;  // each rows x columns, row by row
    std::vector<uint8_t> bytes;            // the file
};

Stage RunStageScript(Script& script);  // throws SourceError, also when a requirement fails

}  // namespace assetgen
