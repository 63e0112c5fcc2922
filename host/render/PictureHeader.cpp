/*
 * Reads a picture's width and height by letting libpng or libjpeg parse the header from memory.
 * `pictureHeader` picks the reader by signature. A fault inside a library jumps back into the
 * reader that called it, which frees the library's state and turns the message into `error`.
 * Without the decoder headers, `pictureDimensions` serves PNG and JPEG is refused.
 */
#include "host/render/PictureHeader.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "host/render/PictureSize.h"

#if STICKBOX_DECODER_HEADERS
#include <jpeglib.h>
#include <png.h>
#endif

namespace host {

namespace {

bool isPng(const std::vector<unsigned char>& b) {
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return b.size() >= 8 && std::memcmp(b.data(), signature, 8) == 0;
}

bool isJpeg(const std::vector<unsigned char>& b) {
  return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

#if STICKBOX_DECODER_HEADERS

// Both libraries report a fault by a long jump out of their own code: only plain data lives in
// the frames they jump over.
struct Failure {
  // Must be filled by `setjmp` before a library call that can report a fault through it.
  std::jmp_buf jump;
  char message[200] = "";
};

// A cursor over the caller's bytes, which must outlive the read.
struct PngInput {
  const unsigned char* data;
  size_t size, at;
  Failure failure;
};

void pngRead(png_structp png, png_bytep out, png_size_t n) {
  auto* in = static_cast<PngInput*>(png_get_io_ptr(png));
  // `at` stays at most `size`, so the subtraction cannot wrap. `png_error` does not return, so the
  // copy runs only with enough bytes left.
  if (n > in->size - in->at) png_error(png, "the picture is cut short");
  std::memcpy(out, in->data + in->at, n);
  in->at += n;
}

void pngFail(png_structp png, png_const_charp message) {
  auto* f = static_cast<Failure*>(png_get_error_ptr(png));
  // Copied, cut to 199 characters, because the message may lie in a frame that the jump discards.
  std::snprintf(f->message, sizeof f->message, "%s", message);
  std::longjmp(f->jump, 1);
}

void pngWarn(png_structp, png_const_charp) {}

bool pngHeader(const std::vector<unsigned char>& bytes, int& w, int& h, std::string& error) {
  PngInput in{bytes.data(), bytes.size(), 0, {}};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &in.failure, pngFail, pngWarn);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Covers either allocation failing: destroying a null `png` does nothing.
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory";
    return false;
  }
  // Gives 0 at first and 1 after a fault. `png` and `info` are not assigned between here and a
  // jump, so both still hold what must be freed.
  if (setjmp(in.failure.jump)) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = std::string("not a picture: ") + in.failure.message;
    return false;
  }
  png_set_read_fn(png, &in, pngRead);
  // The size is what is asked here; a damaged chunk is for the decoding to refuse.
  png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
  png_read_info(png, info);
  w = static_cast<int>(png_get_image_width(png, info));
  h = static_cast<int>(png_get_image_height(png, info));
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

struct JpegFailure {
  jpeg_error_mgr manager;  // first: libjpeg hands this back as the error manager
  Failure failure;
};

// Must not return to libjpeg, whose default handler ends the process.
void jpegFail(j_common_ptr info) {
  auto* f = reinterpret_cast<JpegFailure*>(info->err);
  char text[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, text);
  std::snprintf(f->failure.message, sizeof f->failure.message, "%s", text);
  std::longjmp(f->failure.jump, 1);
}

void jpegQuiet(j_common_ptr) {}

bool jpegHeader(const std::vector<unsigned char>& bytes, int& w, int& h, std::string& error) {
  jpeg_decompress_struct info;
  JpegFailure f;
  info.err = jpeg_std_error(&f.manager);
  f.manager.error_exit = jpegFail;
  f.manager.output_message = jpegQuiet;
  // Stands ahead of `jpeg_create_decompress`, since that call can already report a fault.
  if (setjmp(f.failure.jump)) {
    jpeg_destroy_decompress(&info);
    error = std::string("not a picture: ") + f.failure.message;
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  // TRUE makes a stream with tables but no image a fault.
  jpeg_read_header(&info, TRUE);
  w = static_cast<int>(info.image_width);
  h = static_cast<int>(info.image_height);
  jpeg_destroy_decompress(&info);
  return true;
}

#endif

}  // namespace

bool pictureHeader(const std::vector<unsigned char>& bytes, int& width, int& height,
                   std::string& error) {
#if STICKBOX_DECODER_HEADERS
  if (isPng(bytes)) return pngHeader(bytes, width, height, error);
  if (isJpeg(bytes)) return jpegHeader(bytes, width, height, error);
#else
  // A PNG signature with fewer than 24 bytes in all falls through to the last error.
  if (isPng(bytes) && pictureDimensions(bytes, width, height)) return true;
  if (isJpeg(bytes)) {
    error = "this build decodes no JPEG pictures";
    return false;
  }
#endif
  error = "not a PNG or JPEG picture";
  return false;
}

}  // namespace host
