#include "level/WinningLine.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace road {

namespace {

constexpr int kMaxBins = 128;
using Weights = std::bitset<kMaxBins>;  // bit b: she can weigh minWeight + b units here
constexpr int kMaxCols = 64;
using Cols = std::uint64_t;  // bit c: column c may be stood in
// Strict lines eat from this far inside a piece's reach and pass this far outside it.
constexpr float kEatInside = 0.35f;
constexpr float kPassOutside = 0.2f;
constexpr float kLead = 1.5f;  // metres the finger leads her body by

struct Bite {
  int lo, hi;  // columns
  int delta;   // bins
};

struct Row {
  Cols open = ~Cols{0};
  Weights pass;          // the weights every test on this row lets through
  bool snap = false;     // stepping onto the rope: any column may come
  Cols steady = 0;       // columns entered only from a neighbour (near food, on a strict line)
  std::vector<Bite> bites;  // food, then treadmill, in running order
};

struct Grid {
  float s0, step, cell, half;
  int rows, cols, reach, bins;
  float unit;
  float U(int c) const { return -half + float(c) * cell; }
  int Col(float u) const { return std::clamp(int(std::lround((u + half) / cell)), 0, cols - 1); }
  float S(int r) const { return s0 + float(r) * step; }
  // The rows whose distance lies in [a, b].
  int First(float a) const { return std::max(0, int(std::ceil((a - s0) / step - 1e-4f))); }
  int Last(float b) const { return std::min(rows - 1, int(std::floor((b - s0) / step + 1e-4f))); }
  // The rows of [a, b]; the nearest row when none falls inside.
  std::pair<int, int> RowSpan(float a, float b) const {
    int first = First(a), last = Last(b);
    if (last < first) {
      const int r = int(std::lround((a - s0) / step));
      if (r < 0 || r >= rows) return {1, 0};
      first = last = r;
    }
    return {first, last};
  }
  int ColLo(float u) const { return std::max(0, int(std::ceil((u + half) / cell - 1e-4f))); }
  int ColHi(float u) const { return std::min(cols - 1, int(std::floor((u + half) / cell + 1e-4f))); }
};

Cols Span(int lo, int hi) {
  if (hi < lo) return 0;
  const Cols upTo = hi >= kMaxCols - 1 ? ~Cols{0} : ((Cols{1} << (hi + 1)) - 1);
  return upTo & ~((Cols{1} << lo) - 1);
}

Weights Range(int lo, int hi, int bins) {
  Weights w;
  for (int b = std::max(lo, 0); b <= std::min(hi, bins - 1); ++b) w.set(size_t(b));
  return w;
}

// The weights a test lets through, by half a unit or more.
Weights Passing(const WeightTest& t, const Grid& g, float minWeight) {
  const float limit = (t.limit - minWeight) / g.unit;
  switch (t.need) {
    case Need::Below: return Range(0, int(std::ceil(limit - 0.5f)) - 1, g.bins);
    case Need::AtMost: return Range(0, int(std::floor(limit - 0.5f)), g.bins);
    case Need::Above: return Range(int(std::floor(limit + 0.5f)) + 1, g.bins - 1, g.bins);
  }
  return {};
}

// Eating moves every weight by `delta` bins, held inside the clamp.
Weights Shift(const Weights& w, int delta, int bins) {
  if (delta == 0 || w.none()) return w;
  const int top = bins - 1;
  Weights out;
  if (delta > 0) {
    if (delta > top) {
      out.set(size_t(top));
      return out;
    }
    const bool over = (w >> size_t(bins - delta)).any();
    out = (w << size_t(delta)) & Range(0, top, bins);
    if (over) out.set(size_t(top));
  } else {
    const int k = -delta;
    if (k > top) {
      out.set(0);
      return out;
    }
    const bool under = (w << size_t(kMaxBins - k)).any();
    out = w >> size_t(k);
    if (under) out.set(0);
  }
  return out;
}

int ShiftOne(int b, int delta, int bins) { return std::clamp(b + delta, 0, bins - 1); }

Grid MakeGrid(const RoadModel& road, float s, const CheckOptions& o, float* unitOut) {
  Grid g{};
  g.s0 = s;
  g.step = std::max(o.step, 0.05f);
  g.cell = std::max(o.cell, 0.05f);
  g.half = std::max(o.halfWidth, g.cell);
  const float end = std::max(road.finishS, s + g.step);
  g.rows = std::max(2, int((end - s) / g.step) + 1);
  g.cols = std::clamp(int(2 * g.half / g.cell) + 1, 3, kMaxCols);
  g.half = g.cell * float(g.cols - 1) * 0.5f;
  g.reach = std::max(1, int(o.maxSlope * g.step / g.cell));
  const float range = std::max(o.maxWeight - o.minWeight, 1.0f);
  g.unit = std::max(1.0f, range / float(kMaxBins - 1));
  g.bins = std::min(kMaxBins, int(std::lround(range / g.unit)) + 1);
  *unitOut = g.unit;
  return g;
}

// What each row allows and does, from the road's features.
std::vector<Row> Rows(const RoadModel& road, const Grid& g, const CheckOptions& o) {
  std::vector<Row> rows(size_t(g.rows));
  const Weights all = Range(0, g.bins - 1, g.bins);
  for (Row& r : rows) r.pass = all;
  const Cols every = Span(0, g.cols - 1);
  for (Row& r : rows) r.open = every;

  // A strict line also keeps clear of an obstacle for a while before and after it: the finger
  // leads her body.
  const float around = o.strict ? kLead : 0.0f;
  for (const Area& b : road.blocks)
    for (auto [r, last] = g.RowSpan(b.s0 - around, b.s1 + around); r <= last; ++r)
      rows[size_t(r)].open &= ~Span(g.ColLo(b.u0), g.ColHi(b.u1));
  for (const Area& p : road.pads)
    for (auto [r, last] = g.RowSpan(p.s0, p.s1); r <= last; ++r) rows[size_t(r)].open &= Span(g.ColLo(p.u0), g.ColHi(p.u1));
  for (const Split& sp : road.splits)
    for (auto [r, last] = g.RowSpan(sp.s0, sp.s1); r <= last; ++r) {
      // |u| < gap is the divider.
      Cols divider = 0;
      for (int c = 0; c < g.cols; ++c)
        if (std::abs(g.U(c)) < sp.gap) divider |= Cols{1} << c;
      rows[size_t(r)].open &= ~divider;
    }
  for (const Rope& rp : road.ropes) {
    const auto [first, last] = g.RowSpan(rp.s0, rp.s1);
    for (int r = first; r <= last; ++r) rows[size_t(r)].open &= Span(g.ColLo(rp.u - g.cell), g.ColHi(rp.u + g.cell));
    if (first > 0 && first <= last) rows[size_t(first)].snap = true;
  }
  for (const WeightTest& t : road.tests) {
    const Weights pass = Passing(t, g, o.minWeight);
    const auto [first, last] = g.RowSpan(t.s, t.end());
    for (int r = first; r <= last; ++r) rows[size_t(r)].pass &= pass;
  }

  for (const FoodItem& f : road.food) {
    const int r = int(std::lround((f.s - g.s0) / g.step));
    if (r < 0 || r >= g.rows) continue;
    const int delta = int(std::lround(f.delta / g.unit));
    const float in = o.strict ? std::max(f.reach - kEatInside, 0.1f) : f.reach;
    rows[size_t(r)].bites.push_back({g.ColLo(f.u - in), g.ColHi(f.u + in), delta});
    if (o.strict) {
      // Near the edge of her reach, whether she eats it is up to the finger's last centimetres.
      const float out = f.reach + kPassOutside;
      const Cols near = Span(g.ColLo(f.u - out), g.ColHi(f.u + out));
      rows[size_t(r)].open &= ~(near & ~Span(g.ColLo(f.u - in), g.ColHi(f.u + in)));
      // And she runs past it straight, so that she is nearest it on its own row, from before the
      // finger's lead reaches it to after.
      for (auto [k, last] = g.RowSpan(f.s - out - kLead, f.s + out + kLead); k <= last; ++k) rows[size_t(k)].steady |= near;
    }
  }
  for (const ShedArea& sh : road.sheds) {
    const int delta = -std::max(1, int(std::lround(sh.perMetre * g.step / g.unit)));
    for (auto [r, last] = g.RowSpan(sh.area.s0, sh.area.s1); r <= last; ++r)
      rows[size_t(r)].bites.push_back({g.ColLo(sh.area.u0), g.ColHi(sh.area.u1), delta});
  }
  return rows;
}

Weights Eat(const Row& row, int c, Weights w, int bins) {
  for (const Bite& b : row.bites)
    if (c >= b.lo && c <= b.hi) w = Shift(w, b.delta, bins);
  return w;
}

int EatOne(const Row& row, int c, int w, int bins) {
  for (const Bite& b : row.bites)
    if (c >= b.lo && c <= b.hi) w = ShiftOne(w, b.delta, bins);
  return w;
}

std::string WhatStops(const RoadModel& road, float s, float step) {
  for (const WeightTest& t : road.tests)
    if (s >= t.s - step && s <= t.end() + step) return t.what;
  return "no way through";
}

}  // namespace

LineSearch FindWinningLine(const RoadModel& road, float s, float u, float weight, const CheckOptions& o) {
  LineSearch out;
  if (road.route.empty()) {
    out.stopAt = "no road";
    return out;
  }
  float unit = 1;
  const Grid g = MakeGrid(road, s, o, &unit);
  const std::vector<Row> rows = Rows(road, g, o);

  // reach[r * cols + c]: the weights she can have in cell (r, c) with every test so far passed.
  thread_local std::vector<Weights> reach;
  reach.assign(size_t(g.rows) * size_t(g.cols), Weights{});
  auto at = [&](int r, int c) -> Weights& { return reach[size_t(r) * size_t(g.cols) + size_t(c)]; };
  const int startCol = g.Col(u);
  const int startBin = std::clamp(int(std::lround((weight - o.minWeight) / unit)), 0, g.bins - 1);

  int lastRow = -1;
  for (int r = 0; r < g.rows; ++r) {
    const Row& row = rows[size_t(r)];
    bool any = false;
    for (int c = 0; c < g.cols; ++c) {
      // Where she stands now she is, whatever the cell would allow.
      if (!((row.open >> c) & 1) && !(r == 0 && c == startCol)) continue;
      Weights w;
      if (r == 0) {
        if (c != startCol) continue;
        w.set(size_t(startBin));
      } else {
        const int reach = (row.steady >> c) & 1 ? std::min(g.reach, 1) : g.reach;
        const int lo = row.snap ? 0 : std::max(0, c - reach), hi = row.snap ? g.cols - 1 : std::min(g.cols - 1, c + reach);
        for (int n = lo; n <= hi; ++n) w |= at(r - 1, n);
        if (w.none()) continue;
      }
      w = Eat(row, c, w, g.bins) & row.pass;
      if (w.none()) continue;
      at(r, c) = w;
      any = true;
    }
    if (!any) {
      out.stopS = g.S(r);
      out.stopAt = WhatStops(road, out.stopS, g.step);
      return out;
    }
    lastRow = r;
  }

  // Back from the finish: the end cell nearest the middle, then at each row the previous cell
  // nearest (a calm line) that holds a weight leading to the one carried.
  int c = -1;
  for (int d = 0; d < g.cols && c < 0; ++d)
    for (int cand : {g.cols / 2 - d, g.cols / 2 + d})
      if (cand >= 0 && cand < g.cols && at(lastRow, cand).any()) {
        c = cand;
        break;
      }
  int w = 0;
  while (!at(lastRow, c).test(size_t(w))) ++w;
  std::vector<int> cols(size_t(g.rows)), bins(size_t(g.rows));
  cols[size_t(lastRow)] = c;
  bins[size_t(lastRow)] = w;
  for (int r = lastRow; r > 0; --r) {
    const Row& row = rows[size_t(r)];
    // The weights on arrival that this cell's food turns into w.
    Weights from;
    const bool eats = std::any_of(row.bites.begin(), row.bites.end(), [c](const Bite& b) { return c >= b.lo && c <= b.hi; });
    if (!eats) {
      from.set(size_t(w));
    } else {
      for (int b = 0; b < g.bins; ++b)
        if (EatOne(row, c, b, g.bins) == w) from.set(size_t(b));
    }
    int chosen = -1;
    const int reach = (row.steady >> c) & 1 ? std::min(g.reach, 1) : g.reach;
    const int span = row.snap ? g.cols : reach;
    for (int d = 0; d <= span && chosen < 0; ++d)
      for (int n : {c - d, c + d}) {
        if (n < 0 || n >= g.cols) continue;
        if ((at(r - 1, n) & from).any()) {
          chosen = n;
          break;
        }
      }
    if (chosen < 0) return out;  // cannot happen: the sweep reached this cell from somewhere
    const Weights carried = at(r - 1, chosen) & from;
    int b = 0;
    while (!carried.test(size_t(b))) ++b;
    c = chosen;
    w = b;
    cols[size_t(r - 1)] = c;
    bins[size_t(r - 1)] = w;
  }
  out.found = true;
  out.line.s0 = g.s0;
  out.line.step = g.step;
  out.line.u.reserve(size_t(g.rows));
  out.line.w.reserve(size_t(g.rows));
  for (int r = 0; r < g.rows; ++r) {
    out.line.u.push_back(g.U(cols[size_t(r)]));
    out.line.w.push_back(o.minWeight + float(bins[size_t(r)]) * unit);
  }
  return out;
}

}  // namespace road
