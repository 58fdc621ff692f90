// The scene's own placement of parts and camera, read from its include file, and the camera's projection.
#pragma once

#include <map>
#include <string>

namespace frames_test {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

struct PixelBox {
  int left = 0, top = 0, right = 0, bottom = 0;  // inclusive-exclusive, clipped to the picture
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

class SceneGeometry {
 public:
  // Reads every "#declare Name = value;" line; throws std::runtime_error on anything it cannot read.
  static SceneGeometry Load(const std::string& path);

  double Number(const std::string& name) const;
  Vec3 Vector(const std::string& name) const;

  // Where a scene point lands in the 512 x 384 picture, in pixels from the top-left corner,
  // for the scene's perspective camera (horizontal view angle, 4:3, aimed with look_at).
  Vec3 Project(const Vec3& p) const;
  // Pixel bounds of the axis-aligned scene box between two corners, clipped to the picture.
  PixelBox ProjectBox(const Vec3& low, const Vec3& high, int margin = 0) const;

 private:
  std::map<std::string, Vec3> values_;
  std::map<std::string, bool> is_vector_;
};

constexpr int kWidth = 512;
constexpr int kHeight = 384;

}  // namespace frames_test
