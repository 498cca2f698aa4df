/*
 * Encodes float samples as a one-channel Ogg Opus file through libopusenc. The library's handles
 * are held by owning pointers, so an exception at any step still frees them. Each status code goes
 * through one check that turns a failure into an exception naming the file and the step.
 */
#include "tools/music/sound_file.h"

#include <opus/opusenc.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace rs::music {

namespace {

struct CommentsDeleter {
  void operator()(OggOpusComments* comments) const { ope_comments_destroy(comments); }
};
struct EncoderDeleter {
  void operator()(OggOpusEnc* encoder) const { ope_encoder_destroy(encoder); }
};

// libopusenc picks a random stream serial number; a fixed one keeps builds
// byte for byte the same.
constexpr int kSerialNumber = 0x52537470;

void check(int status, const std::filesystem::path& file, const char* what) {
  if (status != OPE_OK) {
    throw std::runtime_error("cannot write " + file.string() + ": " + what + ": " + ope_strerror(status));
  }
}

}  // namespace

void writeOpus(const std::vector<float>& samples, int sampleRate, const std::filesystem::path& file) {
  std::unique_ptr<OggOpusComments, CommentsDeleter> comments(ope_comments_create());
  if (!comments) throw std::runtime_error("cannot write " + file.string() + ": out of memory");
  int status = OPE_OK;
  // Declared after the comments it was created with, so it is destroyed before them.
  std::unique_ptr<OggOpusEnc, EncoderDeleter> encoder(
      ope_encoder_create_file(file.c_str(), comments.get(), sampleRate, 1, 0, &status));
  // A null encoder whose status still reads OPE_OK would pass the check, so it is reported as
  // OPE_CANNOT_OPEN.
  check(encoder ? status : (status == OPE_OK ? OPE_CANNOT_OPEN : status), file, "open");
  // The settings go in before the first samples, because the stream's headers and packets are made
  // from them.
  check(ope_encoder_ctl(encoder.get(), OPE_SET_SERIALNO(kSerialNumber)), file, "serial number");
  check(ope_encoder_ctl(encoder.get(), OPE_SET_COMMENT_PADDING(0)), file, "padding");
  check(ope_encoder_ctl(encoder.get(), OPUS_SET_BITRATE(kOpusBitRate)), file, "bit rate");
  check(ope_encoder_ctl(encoder.get(), OPUS_SET_EXPERT_FRAME_DURATION(kOpusFrameDuration)), file, "frame");
  check(ope_encoder_write_float(encoder.get(), samples.data(), static_cast<int>(samples.size())), file, "encode");
  // Draining encodes what is still buffered and finalizes the stream; destroying the encoder does
  // not do that.
  check(ope_encoder_drain(encoder.get()), file, "finish");
}

}  // namespace rs::music
