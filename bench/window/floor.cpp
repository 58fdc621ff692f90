// The floor of the start-up benchmark: what any SDL program costs that shows one 512 x 384 picture.
//
// The same steps as the program's own, and no more: SDL up, Image1 found in the embedded
// definition and decoded once, straight into the texture's pixel format, a 516 x 386
// window on the default renderer, the picture drawn at (2, 2). Then it waits for Esc or
// a close request and exits 0.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>
#include <string>

#include "bench/window/bench_support.h"
#include "forms/definition/jpeg_decoder.h"

namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "bench_window_floor: %s\n", why.c_str());
  return 1;
}

void Paint(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height) {
  SDL_SetRenderDrawColor(renderer, 192, 192, 192, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect at{2, 2, width, height};
  SDL_RenderCopy(renderer, texture, nullptr, &at);
  SDL_RenderPresent(renderer);
}

}  // namespace

int main() {
  SDL_SetMainReady();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail(SDL_GetError());
  std::string error;
  const std::span<const std::uint8_t> jpeg = bench::Frame0Jpeg(error);
  if (jpeg.empty()) return Fail(error);
  // SDL_PIXELFORMAT_BGRA32 names the bytes in memory order, as the decoder's Bgrx does.
  forms::Image picture;
  if (!forms::definition::JpegDecoder().Decode(jpeg, forms::PixelLayout::Bgrx, picture, error)) return Fail(error);

  SDL_Window* window = SDL_CreateWindow("framePlayer floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        516, 386, SDL_WINDOW_HIDDEN);
  if (window == nullptr) return Fail(SDL_GetError());
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) return Fail(SDL_GetError());
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STATIC,
                                           picture.width, picture.height);
  if (texture == nullptr || SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), picture.Pitch()) != 0) {
    return Fail(SDL_GetError());
  }
  const int width = picture.width, height = picture.height;
  picture = {};  // the texture holds the only copy

  SDL_ShowWindow(window);
  Paint(renderer, texture, width, height);
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) break;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      Paint(renderer, texture, width, height);
    }
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
