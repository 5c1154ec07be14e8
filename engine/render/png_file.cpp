// PNG files: encoding into memory through SDL_image, then one checked write of the whole file.
#include "engine/render/png_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace tb {

namespace {

// An SDL stream that collects what is written into a string (SDL2 has no growing memory stream).
struct MemoryOut {
  std::string bytes;
  // Where the next write lands; a seek may put it past the end of bytes, and the write after that
  // fills the gap with zeros.
  size_t at = 0;
};

MemoryOut& Out(SDL_RWops* rw) {
  return *static_cast<MemoryOut*>(rw->hidden.unknown.data1);
}

Sint64 SDLCALL OutSize(SDL_RWops* rw) {
  return static_cast<Sint64>(Out(rw).bytes.size());
}

Sint64 SDLCALL OutSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  MemoryOut& out = Out(rw);
  Sint64 base = 0;
  if (whence == RW_SEEK_CUR)
    base = static_cast<Sint64>(out.at);
  else if (whence == RW_SEEK_END)
    base = static_cast<Sint64>(out.bytes.size());
  const Sint64 to = base + offset;
  if (to < 0)
    return -1;
  out.at = static_cast<size_t>(to);
  return to;
}

size_t SDLCALL OutRead(SDL_RWops*, void*, size_t, size_t) {
  return 0;
}

size_t SDLCALL OutWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  MemoryOut& out = Out(rw);
  const size_t n = size * count;
  // Grows only when the write runs past the end: with 100 bytes held, 4 bytes at 8 overwrite in
  // place, while 4 bytes at 98 make it 102.
  if (out.bytes.size() < out.at + n)
    out.bytes.resize(out.at + n);
  std::copy_n(static_cast<const char*>(data), n,
              out.bytes.begin() + static_cast<ptrdiff_t>(out.at));
  out.at += n;
  return count;
}

// Frees only the stream object; the collected bytes belong to the caller's MemoryOut and stay
// readable after the close.
int SDLCALL OutClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

std::string ErrnoText(int err) {
  return std::error_code(err, std::generic_category()).message();
}

bool WriteWhole(const std::string& path, const std::string& bytes, std::string* error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = "cannot create it: " + ErrnoText(errno);
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    // One call may take fewer bytes than asked: if the first takes 4096 of 10000, the next starts
    // at byte 4096 with 5904 left.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    // Zero counts as failure too, since retrying a write that makes no progress could loop
    // forever.
    if (n <= 0) {
      *error = "wrote " + std::to_string(done) + " of " + std::to_string(bytes.size()) +
               " bytes: " + (n < 0 ? ErrnoText(errno) : "no room");
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) {
    *error = "cannot close it: " + ErrnoText(errno);
    return false;
  }
  return true;
}

}  // namespace

bool WritePngFile(SDL_Surface* surface, const std::string& path, std::string* error) {
  std::string ignored;
  if (!error)
    error = &ignored;
  if (!surface) {
    *error = "no picture";
    return false;
  }
  MemoryOut out;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    *error = SDL_GetError();
    return false;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = OutSize;
  rw->seek = OutSeek;
  rw->read = OutRead;
  rw->write = OutWrite;
  rw->close = OutClose;
  rw->hidden.unknown.data1 = &out;
  // The final 1 makes SDL_image close the stream, which runs OutClose, so rw must not be used or
  // freed after this call.
  if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
    *error = std::string("cannot encode the PNG: ") + IMG_GetError();
    return false;
  }
  if (out.bytes.empty()) {
    *error = "the PNG encoder wrote nothing";
    return false;
  }
  // The path is first opened here, so a failed encoding leaves a file already there untouched.
  return WriteWhole(path, out.bytes, error);
}

bool ReadPictureFile(const std::string& path, RgbaPicture& out, std::string* error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    if (error)
      *error = "cannot read " + path + ": " + IMG_GetError();
    return false;
  }
  // RGBA32 means the bytes lie in the order R, G, B, A on any endianness, which is what
  // RgbaPicture promises.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    if (error)
      *error = "cannot convert " + path + ": " + SDL_GetError();
    return false;
  }
  // Nothing in out changes before this point, so a failed load or conversion leaves the caller's
  // picture as it was.
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
  const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
  // Rows are copied singly because the surface may pad them: at width 3 and pitch 16, row 2 is
  // read from byte 32 and stored at byte 24.
  for (int y = 0; y < rgba->h; ++y)
    std::copy_n(pixels + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                static_cast<size_t>(rgba->w) * 4,
                out.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace tb
