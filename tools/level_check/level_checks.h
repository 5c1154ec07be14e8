// One level's check for the games whose levels are generated: the level checker runs them over
// the shipped files, and the level generator proves each level it writes with the same ones.
#pragma once

#include <vector>

#include "tools/level_check/level_check.h"

namespace tb {
struct RoadMatrix;
struct DecrypterLayout;
struct VisitOnceLayout;
struct LockPickLevels;
}  // namespace tb

namespace tb::levelcheck {

LevelResult CheckRoadRepairLayout(const RoadMatrix& layout);
LevelResult CheckDecrypterLayout(const DecrypterLayout& layout);
LevelResult CheckVisitOnceLayout(const VisitOnceLayout& layout);
// Every pattern of the lock, its plate and the lock as a whole; the last result is the lock's
// ordered figure, its worst start over both rows.
std::vector<LevelResult> CheckLockPickLock(const LockPickLevels& lock);

}  // namespace tb::levelcheck
