// Stage sources (.stg): a tile grid of characters and the legend that gives each its byte.
//
//   size COLUMNS ROWS
//   legend   (block of "c VALUE [VALUE_UNDER_OTHER]" lines: the second value is used when the cell
//             above holds a different character, or the cell is in the top row; e.g. grass on top)
//   grid     (block of ROWS lines of COLUMNS characters)
//   require solid-bottom BELOW      every cell of the bottom row holds a value below BELOW
//   require cells-at-least MIN N    at least N cells hold a value of MIN or more
//
// The output is the bytes of the grid, rows from the top, each row from the left; no header.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/Script.h"

namespace assetgen {

struct Stage {
  int columns = 0, rows = 0;
  std::vector<uint8_t> bytes;
};

Stage RunStageScript(Script& script);  // throws SourceError, also when a requirement fails

}  // namespace assetgen
