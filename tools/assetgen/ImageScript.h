// Image sources (.img): a canvas size, named colours, palettes, and drawing commands in order.
//
//   size W H                       colour NAME #rrggbb[aa]        palette  (block: "c COLOUR" lines)
//   fill C                         rect X Y W H C                 gradient X Y W H C1 C2 [steps=] [horizontal]
//   circle CX CY R C               ellipse CX CY RX RY C          polygon C X1 Y1 X2 Y2 ...
//   radial CX CY R INNER OUTER [power=]   (a round glow from INNER at the centre to OUTER at the rim)
//   line X1 Y1 X2 Y2 C             grid X Y [scale=] [flipx] [flipy]   (block of palette characters)
//   copy SX SY W H DX DY [flipx] [flipy] [over] [rotate]   outline X Y W H C [diagonal]   recolor X Y W H C1 C2
//   speckle X Y W H C DENSITY [seed=]   shadow X Y W H C DX DY   mode replace|over
//   text X Y SIZE C "TEXT" [font=] [to=C] [outline=C] [width=] [shadow=C] [dx=] [dy=] [mono] [spacing=] [align=]
//
// A colour is "#rrggbb[aa]", a colour name, or "clear".
#pragma once

#include <string>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Script.h"

namespace assetgen {

// Throws SourceError naming the file and line of the first fault.
Canvas RunImageScript(Script& script);

}  // namespace assetgen
