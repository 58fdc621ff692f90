// Reads the scene's geometry include and projects scene points the way the renderer's camera does.
#include "scene_geometry.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <regex>
#include <stdexcept>

namespace frames_test {
namespace {

Vec3 Sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec3 Unit(Vec3 a) {
  const double n = std::sqrt(Dot(a, a));
  return {a.x / n, a.y / n, a.z / n};
}

}  // namespace

SceneGeometry SceneGeometry::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  // Only whole lines matching "#declare Name = value;" with an optional trailing // comment are
  // read; any other line is skipped silently. The value is everything up to the first semicolon,
  // e.g. "<1, 2, 3>" in "#declare A = <1, 2, 3>; // a".
  static const std::regex declare(R"(^#declare\s+(\w+)\s*=\s*([^;]*);\s*(//.*)?$)");
  static const std::regex vector(R"(^<\s*([-0-9.]+)\s*,\s*([-0-9.]+)\s*,\s*([-0-9.]+)\s*>$)");
  static const std::regex number(R"(^[-0-9.]+$)");
  SceneGeometry g;
  std::string line;
  while (std::getline(in, line)) {
    std::smatch m, v;
    if (!std::regex_match(line, m, declare)) continue;
    const std::string name = m[1], value = m[2];
    if (std::regex_match(value, v, vector)) {
      // A later declaration of the same name overwrites the earlier one. is_vector_ records which
      // accessor may read the name.
      g.values_[name] = {std::stod(v[1]), std::stod(v[2]), std::stod(v[3])};
      g.is_vector_[name] = true;
    } else if (std::regex_match(value, number)) {
      // A number is stored in x with y and z at zero; Number reads it back from x.
      g.values_[name] = {std::stod(value), 0, 0};
      g.is_vector_[name] = false;
    } else {
      throw std::runtime_error(path + ": " + name + " is neither a number nor a vector: " + value);
    }
  }
  return g;
}

// Throws both when the name is absent and when it was declared as a vector. Vector below rejects
// numbers the same way.
double SceneGeometry::Number(const std::string& name) const {
  const auto it = is_vector_.find(name);
  if (it == is_vector_.end() || it->second) throw std::runtime_error("scene geometry lacks the number " + name);
  return values_.at(name).x;
}

Vec3 SceneGeometry::Vector(const std::string& name) const {
  const auto it = is_vector_.find(name);
  if (it == is_vector_.end() || !it->second) throw std::runtime_error("scene geometry lacks the vector " + name);
  return values_.at(name);
}

Vec3 SceneGeometry::Project(const Vec3& p) const {
  const Vec3 eye = Vector("CameraLocation");
  const Vec3 forward = Unit(Sub(Vector("CameraLookAt"), eye));
  const Vec3 right = Unit(Cross({0, 1, 0}, forward));
  const Vec3 up = Cross(forward, right);
  const double aspect = static_cast<double>(kWidth) / kHeight;
  // The image plane spans `aspect` units across at this distance, which the view angle fixes.
  const double focal = 0.5 * aspect / std::tan(Number("CameraAngle") * std::numbers::pi / 360);
  const Vec3 d = Sub(p, eye);
  const double depth = Dot(d, forward);
  const double u = Dot(d, right) * focal / depth, v = Dot(d, up) * focal / depth;
  // u lies in picture-height units across, so u / aspect maps it onto the width. v is negated
  // because rows grow downward: a point on the view axis lands at (256, 192). depth is returned in
  // z.
  return {(0.5 + u / aspect) * kWidth, (0.5 - v) * kHeight, depth};
}

PixelBox SceneGeometry::ProjectBox(const Vec3& low, const Vec3& high, int margin) const {
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  for (int corner = 0; corner < 8; ++corner) {
    // The corner bits choose low or high per axis: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5
    // is (high.x, low.y, high.z).
    const Vec3 p = Project({corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z});
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // Left and top are floored and right and bottom ceiled before the margin is applied, so the box
  // covers every touched pixel. For example, left 10.3 with margin 2 gives 8. The result is then
  // clamped to [0, kWidth] or [0, kHeight].
  auto clip = [](double v, int hi) { return std::clamp(static_cast<int>(std::lround(v)), 0, hi); };
  return {clip(std::floor(left) - margin, kWidth), clip(std::floor(top) - margin, kHeight),
          clip(std::ceil(right) + margin, kWidth), clip(std::ceil(bottom) + margin, kHeight)};
}

}  // namespace frames_test
