// The holders' pictures on the real display, decoded once into the textures' own format.
#include "forms/sdl/picture_store.h"

#include <SDL.h>

#include <string>

#include "forms/definition/definition.h"

namespace forms::sdl {

class PictureStore::StoredPicture final : public Picture {
 public:
  StoredPicture(const PictureStore& store, int number) : owner(store), holder(number) {}
  const PictureStore& owner;
  const int holder;
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

namespace {

// The order of a texture format's bytes in memory, which for the packed formats depends
// on the host's byte order; the unused byte of an X format sits where the alpha of its
// A format does.
std::optional<PixelLayout> LayoutOf(std::uint32_t format) {
  if (format == SDL_PIXELFORMAT_RGB24) return PixelLayout::Rgb;
  struct Pair {
    std::uint32_t alpha;
    std::uint32_t unused;
  };
  static constexpr Pair kPairs[] = {{SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_XRGB8888},
                                    {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_XBGR8888},
                                    {SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_RGBX8888},
                                    {SDL_PIXELFORMAT_BGRA8888, SDL_PIXELFORMAT_BGRX8888}};
  for (const Pair& pair : kPairs) {
    if (format == pair.unused) format = pair.alpha;
  }
  if (format == SDL_PIXELFORMAT_BGRA32) return PixelLayout::Bgrx;
  if (format == SDL_PIXELFORMAT_RGBA32) return PixelLayout::Rgbx;
  if (format == SDL_PIXELFORMAT_ABGR32) return PixelLayout::Xbgr;
  if (format == SDL_PIXELFORMAT_ARGB32) return PixelLayout::Xrgb;
  return std::nullopt;
}

// The first format the renderer lists that a decoder can write, so that nothing converts
// the pixels on their way; a renderer that lists none converts from BGRA itself.
std::uint32_t TextureFormat(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
      if (LayoutOf(info.texture_formats[i])) return info.texture_formats[i];
    }
  }
  return SDL_PIXELFORMAT_BGRA32;
}

}  // namespace

PictureStore::PictureStore(SDL_Renderer* renderer, const Files& files)
    : renderer_(renderer), files_(files), format_(TextureFormat(renderer)), layout_(*LayoutOf(format_)) {}

PictureStore::~PictureStore() {
  for (const auto& picture : pictures_) {
    if (picture != nullptr && picture->texture != nullptr) {
      SDL_DestroyTexture(picture->texture);
      picture->texture = nullptr;
    }
  }
}

std::optional<RuntimeError> PictureStore::Make(StoredPicture& picture) {
  std::string why;
  const auto f = static_cast<std::size_t>(picture.holder - 1);
  ++decodes_;
  if (!decoder_.Decode(files_[f], layout_, buffer_, why, definition::kPictureWidth, definition::kPictureHeight)) {
    return definition::PictureFault(picture.holder, why);
  }
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, buffer_.width, buffer_.height);
  if (texture == nullptr || SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE) != 0 ||
      SDL_UpdateTexture(texture, nullptr, buffer_.pixels.data(), buffer_.Pitch()) != 0) {
    const std::string sdl = SDL_GetError();
    if (texture != nullptr) SDL_DestroyTexture(texture);
    return RuntimeError{ErrorKind::FailedCall, "the display cannot take the picture of Image" +
                                                   std::to_string(picture.holder) + ": " + sdl};
  }
  picture.texture = texture;
  picture.width = buffer_.width;
  picture.height = buffer_.height;
  return std::nullopt;
}

PictureStore::Taken PictureStore::Take(int holder) {
  if (holder < 1 || holder > kHolders) return {};
  auto& picture = pictures_[static_cast<std::size_t>(holder - 1)];
  if (picture == nullptr) {
    auto made = std::make_shared<StoredPicture>(*this, holder);
    if (auto error = Make(*made)) return {nullptr, std::move(error)};
    picture = std::move(made);
    // Once every picture has its texture, the buffer holds nothing anyone needs.
    if (Textures() == kHolders) std::vector<std::uint8_t>().swap(buffer_.pixels);
  }
  return {picture, std::nullopt};
}

PictureStore::Texture PictureStore::TextureOf(const PictureRef& picture) const {
  const auto* stored = dynamic_cast<const StoredPicture*>(picture.get());
  if (stored == nullptr || &stored->owner != this) return {};
  return {stored->texture, stored->width, stored->height};
}

std::optional<RuntimeError> PictureStore::Remake() {
  for (const auto& picture : pictures_) {
    if (picture == nullptr) continue;
    if (picture->texture != nullptr) SDL_DestroyTexture(picture->texture);
    picture->texture = nullptr;
    if (auto error = Make(*picture)) return error;
  }
  std::vector<std::uint8_t>().swap(buffer_.pixels);
  return std::nullopt;
}

int PictureStore::Textures() const {
  int made = 0;
  for (const auto& picture : pictures_) made += picture != nullptr && picture->texture != nullptr ? 1 : 0;
  return made;
}

}  // namespace forms::sdl
