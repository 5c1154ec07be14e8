// The visit-once layouts: nodes on a grid, each with the nodes it is joined to, the drawn lines,
// the start and the winning count, read from content/visit_once/layouts/*.json. The game's
// template and the level checker share this loader and its geometry.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/kit/level_folder.h"
#include "engine/core/data_asset.h"
#include "engine/core/math.h"
#include "games/visit_once/visit_once_rules.h"

namespace tb {

struct VisitOnceNodeData {
  std::string id;
  Vec2 at;                              // grid units: x to the right, y down
  std::vector<std::string> neighbours;  // ids of joined nodes
};

struct VisitOnceLayout {
  std::string name;
  std::string start;  // id of the start node
  int counter = 0;    // moves that win: the nodes minus one
  std::vector<VisitOnceNodeData> nodes;
  std::vector<std::pair<std::string, std::string>> lines;  // drawn lines, by end ids
  std::string source;                                      // the file, for messages

  // Index of a node by id, or -1.
  int IndexOf(const std::string& id) const;
};

// Grid geometry in reference pixels.
inline constexpr float kVisitOnceColumns = 5;  // x runs 0 .. 4
inline constexpr float kVisitOnceRows = 6;     // y runs 0 .. 5
inline constexpr float kVisitOnceStepX = 200;
inline constexpr float kVisitOnceStepY = 200;
inline constexpr float kVisitOnceNodeSize = 112;  // the drawn node
inline constexpr float kVisitOnceHitSize = 200;   // its tap area, meeting its neighbours' areas
inline constexpr float kVisitOnceMarkerSize = 164;
inline constexpr float kVisitOnceLineWidth = 14;
inline constexpr float kVisitOnceLitLineWidth = 22;
// The board every layout is centred on, from the screen's centre.
inline constexpr Vec2 kVisitOnceBoardSize{984, 1160};
inline constexpr float kVisitOnceBoardCentreY = -50;

// A node's centre in board units, with the layout's nodes centred on the board.
Vec2 VisitOnceNodeCentre(const VisitOnceLayout& layout, size_t node);
// Where a line between two points is drawn: its middle, its length and its turn in degrees.
struct LinePlacement {
  Vec2 middle;
  float length = 0;
  float degrees = 0;
};
LinePlacement PlaceLine(Vec2 a, Vec2 b);

// One layout from its file; throws ContentError naming the file and the field.
VisitOnceLayout ParseVisitOnceLayout(const AssetReader& reader);
// Every *.json of `folder` in name order; throws ContentError on a bad file or a name used twice.
// Every file of `folder` that reads cleanly, and a message for each one refused.
kit::LevelFolder<VisitOnceLayout> ReadVisitOnceLayouts(const std::filesystem::path& folder);
std::vector<VisitOnceLayout> LoadVisitOnceLayouts(const std::filesystem::path& folder);
std::filesystem::path VisitOnceLayoutsFolder();

// The walkable graph as the game walks it: a node's neighbours are its authored list.
visitonce::Graph VisitOnceGraph(const VisitOnceLayout& layout);

}  // namespace tb
