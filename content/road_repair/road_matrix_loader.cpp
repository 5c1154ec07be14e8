// Reading and checking road repair layouts.
#include "content/road_repair/road_matrix_loader.h"

#include <cmath>
#include <string>

#include "content/road_repair/road_board_geometry.h"
#include "engine/core/assets.h"

namespace tb {

namespace {

// Turns a JSON road layout into a checked RoadMatrix, and reads whole folders of them.
// ParseRoadMatrix takes the tile codes first, then the start and end columns, then the marker
// positions, which are checked against those columns. The board geometry supplies the limits, so a
// change of tile pitch or column count also changes which layout files are accepted.
int Column(const AssetReader& reader, const char* field) {
  const int column = reader.Int(field);
  if (column < 0 || column >= road::kColumns)
    reader.FailField(field, "must be a column from 0 to 4, got " + std::to_string(column));
  return column;
}

// The marker must stand over its tile's column, so the road visibly starts and ends at it.
int MarkerX(const AssetReader& reader, const char* field, int column) {
  const int x = reader.Int(field);
  // Half a tile either way is allowed, limits included. Column 0 is centred at -292, so with a
  // pitch of 146 it takes positions from -365 to -219.
  if (std::fabs(static_cast<float>(x) - road::ColumnX(column)) > road::kTilePitch / 2)
    reader.FailField(field, "must stand over column " + std::to_string(column) + " (about " +
                                std::to_string(static_cast<int>(road::ColumnX(column))) +
                                "), got " + std::to_string(x));
  return x;
}

}  // namespace

RoadMatrix ParseRoadMatrix(const AssetReader& reader) {
  reader.ExpectObject();
  reader.AllowOnly({"matrix", "startRow", "endRow", "startIndex", "endIndex"});
  RoadMatrix layout;
  layout.name = std::filesystem::path(reader.Source()).stem().string();

  const std::vector<AssetReader> codes = reader.Items("matrix");
  // The count is settled before the loop below, which writes by index and does not grow the
  // matrix.
  if (codes.size() != road::kTileCount)
    reader.FailField("matrix",
                     "must hold 40 codes (8 rows of 5), got " + std::to_string(codes.size()));
  // 1 a straight, 2 a curve; any other whole number leaves the kind to chance.
  for (size_t k = 0; k < codes.size(); ++k)
    layout.matrix[k] = codes[k].AsInt();
  layout.startIndex = Column(reader, "startIndex");
  layout.endIndex = Column(reader, "endIndex");
  // Despite their names, startRow and endRow hold horizontal marker positions, not board rows. The
  // columns must be read before them.
  layout.startRow = MarkerX(reader, "startRow", layout.startIndex);
  layout.endRow = MarkerX(reader, "endRow", layout.endIndex);
  return layout;
}

kit::LevelFolder<RoadMatrix> ReadRoadMatrices(const std::filesystem::path& folder) {
  // No field is listed for a uniqueness check, unlike the memory decks: a layout's name is its
  // file name without the extension.
  return kit::ReadLevelFolder<RoadMatrix>(folder, {ParseRoadMatrix, "holds no road layout", {}});
}

std::vector<RoadMatrix> LoadRoadMatrices(const std::filesystem::path& folder) {
  return ReadRoadMatrices(folder).All();
}

std::filesystem::path RoadMatricesFolder() {
  return ContentPath("road_repair/layouts");
}

}  // namespace tb
