// Summing the tour's frames into the table.
#include "bench/games/frame_table.h"

#include <algorithm>

namespace tb::bench {

namespace {

// Reduces the tour's frames to one table row per screen, in two stages. Add boils each round's
// frames down to a RowSummary, and Summaries takes the median of those across the rounds, so one
// disturbed round among several has little effect. Texture sizes keep their largest value in both
// stages. Print formats the result and names the busiest screen.
double Median(std::vector<double> v) {
  if (v.empty())
    return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  // An even count averages the two middle values: 1, 2, 3, 10 gives (2 + 3) / 2 = 2.5.
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Medians rather than means: on a shared machine a frame now and then loses the processor for
// milliseconds, which says nothing about the frame's own cost.
RowSummary Summarise(const TourRow& row) {
  RowSummary s;
  s.name = row.name;
  s.frames = row.frames.size();
  std::vector<double> logic, lists, present;
  for (const FrameTimes& f : row.frames) {
    logic.push_back(f.logic);
    lists.push_back(f.lists);
    // Unpainted frames carry a present of 0; with one frame in four painted, they would pull the
    // median down to 0.
    if (f.presented)
      present.push_back(f.present);
    // The sum is taken within one frame, since the largest logic and the largest lists may come
    // from different frames.
    s.worst = std::max(s.worst, f.logic + f.lists);
    s.spriteBytes = std::max(s.spriteBytes, f.spriteBytes);
    s.textBytes = std::max(s.textBytes, f.textBytes);
  }
  s.logic = Median(std::move(logic));
  s.lists = Median(std::move(lists));
  s.present = Median(std::move(present));
  s.open = row.open.logic + row.open.lists;
  return s;
}

double Megabytes(size_t bytes) {
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

void FrameTable::Add(const TourResult& round) {
  for (const TourRow& row : round.rows) {
    // This test must come before the operator[] below, which creates the entry. The map sorts by
    // name, so order_ alone keeps the order of arrival.
    if (!rounds_.count(row.name))
      order_.push_back(row.name);
    rounds_[row.name].push_back(Summarise(row));
  }
}

std::vector<RowSummary> FrameTable::Summaries() const {
  std::vector<RowSummary> out;
  for (const std::string& name : order_) {
    const std::vector<RowSummary>& all = rounds_.at(name);
    auto median = [&](double RowSummary::*field) {
      std::vector<double> v;
      for (const RowSummary& r : all)
        v.push_back(r.*field);
      return Median(std::move(v));
    };
    RowSummary s;
    s.name = name;
    // The first round's count, not a total over the rounds. front() is valid because each name in
    // order_ has at least one summary.
    s.frames = all.front().frames;
    s.logic = median(&RowSummary::logic);
    s.lists = median(&RowSummary::lists);
    s.present = median(&RowSummary::present);
    s.worst = median(&RowSummary::worst);
    s.open = median(&RowSummary::open);
    for (const RowSummary& r : all) {
      s.spriteBytes = std::max(s.spriteBytes, r.spriteBytes);
      s.textBytes = std::max(s.textBytes, r.textBytes);
    }
    out.push_back(s);
  }
  return out;
}

void FrameTable::Print(std::FILE* out) const {
  std::fprintf(out, "%-18s %6s %9s %9s %11s %8s %9s %10s %8s %9s %7s\n", "screen", "frames",
               "logic ms", "lists ms", "logic+lists", "budget", "worst ms", "present ms", "open ms",
               "sprite MB", "text MB");
  double busiest = 0;
  std::string busiestName;
  for (const RowSummary& s : Summaries()) {
    std::fprintf(out, "%-18s %6zu %9.4f %9.4f %11.4f %7.2f%% %9.3f %10.3f %8.2f %9.1f %7.1f\n",
                 s.name.c_str(), s.frames, s.logic * 1e3, s.lists * 1e3, (s.logic + s.lists) * 1e3,
                 s.Share() * 100, s.worst * 1e3, s.present * 1e3, s.open * 1e3,
                 Megabytes(s.spriteBytes), Megabytes(s.textBytes));
    // Presentation is not part of the share: 0.5 ms of logic and 0.3 ms of lists make 4.8% of the
    // budget, whatever the painting took. On a tie the earlier screen stays.
    if (s.Share() > busiest) {
      busiest = s.Share();
      busiestName = s.name;
    }
  }
  std::fprintf(out, "busiest: %s, logic + lists %.2f%% of the %.1f ms frame\n", busiestName.c_str(),
               busiest * 100, kFrameBudgetSeconds * 1e3);
}

}  // namespace tb::bench
