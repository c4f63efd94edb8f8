/*
 * Turns RGBA pixels into PNG bytes in memory through libpng, and reads PNG files back. Write runs
 * Encode first and hands the finished bytes to AtomicFile, so nothing touches the disk when
 * encoding fails. Encode owns the output vector and the error text; RunEncode drives libpng, whose
 * callbacks reach both through the pointers in EncodeJob. Read uses libpng's simplified image API
 * and shares no state with the writing side.
 */
#include "engine/render/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/io/AtomicFile.h"

namespace engine {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// libpng reports errors through longjmp; we keep the text and jump back to the caller's setjmp.
void OnPngError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error) *error = message ? message : "libpng error";
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace

namespace {

struct EncodeJob {
  int width;
  int height;
  int stride;
  const uint8_t* rgba;
  std::vector<uint8_t>* out;
  std::string* pngError;
};

// Kept apart from its caller so that nothing live across setjmp is changed after it.
[[nodiscard]] bool RunEncode(const EncodeJob& job) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, job.pngError, OnPngError, OnPngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // The first pass returns 0 and goes on; a later libpng error lands here with a nonzero value. It
  // has to stand before the calls below, since png_longjmp needs a saved place to return to.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, job.out, AppendBytes, NoFlush);
  // Screenshots are large and written often by tests: favour speed over the last few percent.
  png_set_compression_level(png, 3);
  png_set_IHDR(png, info, static_cast<png_uint_32>(job.width), static_cast<png_uint_32>(job.height),
               8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < job.height; ++y) {
    // The offset is widened before the multiplication: row 30000 at a stride of 120000 starts at
    // byte 3.6 billion, past the range of int.
    png_write_row(png,
                  const_cast<png_bytep>(job.rgba + static_cast<std::ptrdiff_t>(y) * job.stride));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::vector<uint8_t> PngWriter::Encode(int width, int height, const uint8_t* rgba, int stride,
                                       std::string* error) {
  std::vector<uint8_t> out;
  if (width <= 0 || height <= 0 || rgba == nullptr) {
    if (error) *error = "PngWriter: empty picture";
    return out;
  }
  // This text stands when RunEncode fails before OnPngError has replaced it, as when
  // png_create_info_struct gives null.
  std::string pngError = "out of memory";
  if (!RunEncode({width, height, stride == 0 ? width * 4 : stride, rgba, &out, &pngError})) {
    if (error) *error = "PngWriter: " + pngError;
    // The vector may already hold part of a picture, so an empty one is returned; Write takes
    // empty as failure.
    return {};
  }
  return out;
}

bool PngWriter::Write(const std::string& path, int width, int height, const uint8_t* rgba,
                      int stride, std::string* error) {
  std::vector<uint8_t> bytes = Encode(width, height, rgba, stride, error);
  if (bytes.empty()) return false;
  std::string why;
  if (!AtomicFile::Write(
          path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
          &why)) {
    if (error) *error = "PngWriter: " + why;
    return false;
  }
  return true;
}

bool PngWriter::Read(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba,
                     std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    if (error) *error = "PngWriter: cannot read " + path + ": " + image.message;
    return false;
  }
  // The format must be set before PNG_IMAGE_SIZE, which works out the buffer size from it.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    if (error) *error = "PngWriter: cannot decode " + path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  // The caller's values change only after a full decode; a failed read leaves them as they were.
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  rgba = std::move(pixels);
  return true;
}

}  // namespace engine
