// The holders' pictures on the real display: each decoded the first time it is taken, then kept as a texture only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "forms/definition/jpeg_decoder.h"
#include "forms/forms.h"
#include "forms/image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace forms::sdl {

// Each picture is decoded from its JPEG file in the program's stored definition straight
// into the pixel format of the renderer's textures, in one buffer used for every picture,
// and uploaded; from then on its texture is its only copy. The first taking of a holder
// does this work, so the window shows its first frame without waiting for the others.
class PictureStore {
 public:
  static constexpr int kHolders = 54;
  using Files = std::array<std::span<const std::uint8_t>, kHolders>;  // Files[f] is Image(f+1)'s JPEG

  PictureStore(SDL_Renderer* renderer, const Files& files);
  ~PictureStore();
  PictureStore(const PictureStore&) = delete;
  PictureStore& operator=(const PictureStore&) = delete;

  // Holder Image<holder>'s picture, made now if this is its first taking. Every taking
  // hands out the same object. On failure no picture, and the error: the damaged
  // definition, naming the holder, when its file does not decode as a 512 x 384 picture;
  // a failed call when the renderer will not take it.
  struct Taken {
    PictureRef picture;
    std::optional<RuntimeError> error;
  };
  Taken Take(int holder);

  // The texture of a picture this store made, and its size; null for any other picture.
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };
  Texture TextureOf(const PictureRef& picture) const;

  // Makes every texture made so far again from its file, after the renderer lost them.
  std::optional<RuntimeError> Remake();

  // How many pictures have a texture, and how many times a file has been decoded.
  int Textures() const;
  int Decodes() const { return decodes_; }
  // The pixel layout pictures are decoded in: the first the renderer takes unchanged.
  PixelLayout Layout() const { return layout_; }

 private:
  class StoredPicture;

  std::optional<RuntimeError> Make(StoredPicture& picture);

  SDL_Renderer* renderer_;
  Files files_;
  std::uint32_t format_;  // SDL pixel format of the textures
  PixelLayout layout_;
  definition::JpegDecoder decoder_;
  Image buffer_;  // the one place pixels pass through on their way to a texture
  std::array<std::shared_ptr<StoredPicture>, kHolders> pictures_;
  int decodes_ = 0;
};

}  // namespace forms::sdl
