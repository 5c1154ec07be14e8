// Conveyor row geometry.
#include "content/difference/conveyor_layout.h"

#include <cmath>

namespace tb {

ConveyorLayout LayOutConveyor(float pictureSize, float spacing, float speed) {
  ConveyorLayout l;
  if (!(spacing > 0))
    return l;
  // A copy is out of sight once its centre is half a picture past the screen's edge, on either
  // side, so the loop needs the cover width and one picture.
  l.copies = static_cast<int>(std::ceil((kConveyorCoverWidth + pictureSize) / spacing - 1e-4f));
  l.loop = static_cast<float>(l.copies) * spacing;
  const float half = l.loop / 2;
  const float dir = speed < 0 ? -1.0f : 1.0f;
  l.startX = -dir * half;
  // The wrapping point is the loop's far end: the midpoint of endX and respawnX.
  l.endX = dir * (half + spacing / 2);
  l.respawnX = dir * (half - spacing / 2);
  for (int k = 0; k < l.copies; ++k)
    l.copyX.push_back(-half + spacing * (static_cast<float>(k) + 0.5f));
  return l;
}

}  // namespace tb
