/*
 * Reduces a bitmap with a separable Lanczos-3 filter in 14-bit fixed point. AxisTaps works out,
 * once per axis, which source pixels each result pixel takes and with what weights. ReduceLanczos
 * then reduces across only the source rows that some result row needs, into an intermediate bitmap
 * as wide as the target. ReduceColumns combines those rows into the target. Rows of the
 * intermediate bitmap are counted from `first`, the lowest source row any tap uses, so both passes
 * must get the same `first`.
 */
#include "pictures/lanczos_reduce.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace zarvenna {
namespace {

constexpr int kBpp = Bitmap::kBytesPerPixel;
constexpr int kLobes = 3;
constexpr int kWeightBits = 14;
constexpr std::int32_t kOne = 1 << kWeightBits;

double Lanczos3(double t) {
  t = std::abs(t);
  if (t >= kLobes) return 0;
  if (t < 1e-9) return 1;
  const double pt = std::numbers::pi * t;
  return kLobes * std::sin(pt) * std::sin(pt / kLobes) / (pt * pt);
}

// The source pixels one result pixel takes and their weights, which add up to
// kOne exactly; none for a pixel beyond the picture.
struct Taps {
  int first = 0;
  std::vector<std::int32_t> weights;
};

std::vector<Taps> AxisTaps(const ReduceWindow& window, int source_size, int target_size) {
  std::vector<Taps> all(static_cast<std::size_t>(target_size));
  // Step is the number of source pixels per result pixel. When reducing, the kernel widens by that
  // factor: for a window of 300 pixels and a target of 100, step is 3, scale is 3, and the reach
  // is 9 source pixels.
  const double step = window.length / target_size;
  const double scale = std::max(1.0, step);
  const double reach = kLobes * scale;
  std::vector<double> exact;
  for (int t = 0; t < target_size; ++t) {
    // With start 0 and step 3, result pixel 0 centres at 1.5 and pixel 1 at 4.5.
    const double centre = window.start + (t + 0.5) * step;
    if (centre < window.inside_begin || centre >= window.inside_end) continue;
    // Source pixel i centres at i + 0.5. For centre 1.5 and reach 9, that gives first = max(0, -8)
    // = 0 and last = 10, clamped to the picture.
    const int first = std::max(0, static_cast<int>(std::floor(centre - reach - 0.5)));
    const int last = std::min(source_size - 1, static_cast<int>(std::ceil(centre + reach - 0.5)));
    exact.clear();
    double sum = 0;
    for (int i = first; i <= last; ++i) {
      exact.push_back(Lanczos3((i + 0.5 - centre) / scale));
      sum += exact.back();
    }
    // Here the weights cancel out, so the pixel keeps no taps and comes out black.
    if (sum <= 0) continue;
    Taps& taps = all[static_cast<std::size_t>(t)];
    taps.first = first;
    std::int32_t total = 0;
    std::size_t biggest = 0;
    for (std::size_t k = 0; k < exact.size(); ++k) {
      taps.weights.push_back(static_cast<std::int32_t>(std::lround(exact[k] / sum * kOne)));
      total += taps.weights.back();
      if (exact[k] > exact[biggest]) biggest = k;
    }
    // Rounding each weight separately can leave the total a few units off kOne. The largest weight
    // absorbs the difference.
    taps.weights[biggest] += kOne - total;  // an even colour stays exactly even
    // Zero weights at the ends cost work and add nothing.
    while (taps.weights.size() > 1 && taps.weights.back() == 0) taps.weights.pop_back();
    std::size_t zeros = 0;
    while (zeros + 1 < taps.weights.size() && taps.weights[zeros] == 0) ++zeros;
    taps.weights.erase(taps.weights.begin(), taps.weights.begin() + static_cast<long>(zeros));
    taps.first += static_cast<int>(zeros);
  }
  return all;
}

// Drops the 14 fraction bits. The clamp catches the overshoot that the negative lobes give at
// sharp edges.
inline std::uint8_t ToByte(std::int32_t sum) {
  return static_cast<std::uint8_t>(std::clamp(sum >> kWeightBits, 0, 255));
}

// Reduces rows first..first + rows of `source` across, into `across`.
void ReduceRows(const Bitmap& source, int first, const std::vector<Taps>& columns,
                Bitmap& across) {
  for (int y = 0; y < across.height(); ++y) {
    const std::uint8_t* in = source.Row(first + y);
    std::uint8_t* out = across.Row(y);
    for (const Taps& taps : columns) {
      // Starting at half of kOne makes the final shift round to nearest instead of truncating.
      std::int32_t sum[kBpp] = {kOne / 2, kOne / 2, kOne / 2};
      const std::uint8_t* pixel = in + static_cast<std::size_t>(taps.first) * kBpp;
      for (std::int32_t weight : taps.weights) {
        sum[0] += weight * pixel[0];
        sum[1] += weight * pixel[1];
        sum[2] += weight * pixel[2];
        pixel += kBpp;
      }
      if (taps.weights.empty()) sum[0] = sum[1] = sum[2] = 0;
      *out++ = ToByte(sum[0]);
      *out++ = ToByte(sum[1]);
      *out++ = ToByte(sum[2]);
    }
  }
}

void ReduceColumns(const Bitmap& across, int first, const std::vector<Taps>& rows,
                   Bitmap& target) {
  const std::size_t row_bytes = target.RowBytes();
  std::vector<std::int32_t> sum(row_bytes);
  for (int y = 0; y < target.height(); ++y) {
    const Taps& taps = rows[static_cast<std::size_t>(y)];
    std::fill(sum.begin(), sum.end(), taps.weights.empty() ? 0 : kOne / 2);
    for (std::size_t k = 0; k < taps.weights.size(); ++k) {
      const std::int32_t weight = taps.weights[k];
      // The intermediate bitmap starts at source row `first`, so tap rows are shifted down by it.
      const std::uint8_t* in = across.Row(taps.first + static_cast<int>(k) - first);
      for (std::size_t i = 0; i < row_bytes; ++i) sum[i] += weight * in[i];
    }
    std::uint8_t* out = target.Row(y);
    for (std::size_t i = 0; i < row_bytes; ++i) out[i] = ToByte(sum[i]);
  }
}

}  // namespace

void ReduceLanczos(const Bitmap& source, ReduceWindow x, ReduceWindow y, Bitmap& target) {
  if (target.empty() || source.empty()) return;
  const std::vector<Taps> columns = AxisTaps(x, source.width(), target.width());
  const std::vector<Taps> rows = AxisTaps(y, source.height(), target.height());
  // Only the source rows some result row takes are reduced across.
  int first = source.height();
  int end = 0;
  for (const Taps& taps : rows) {
    if (taps.weights.empty()) continue;
    first = std::min(first, taps.first);
    end = std::max(end, taps.first + static_cast<int>(taps.weights.size()));
  }
  // No result row takes any source row, so the whole target is black.
  if (end <= first) {
    std::fill(target.data(), target.data() + target.SizeBytes(), 0);
    return;
  }
  Bitmap across(target.width(), end - first);
  ReduceRows(source, first, columns, across);
  ReduceColumns(across, first, rows, target);
}

}  // namespace zarvenna
