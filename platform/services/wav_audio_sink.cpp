/*
 * Writes each utterance to a numbered WAV file of its own. begin_utterance() starts the file with
 * a header that claims no data, write() appends samples and counts their bytes, and finish_file()
 * goes back to fill in the real sizes. open() must come first, as it makes the folder and sets the
 * sample rate the headers carry.
 */
#include "platform/services/wav_audio_sink.h"

#include <cstdio>
#include <vector>

namespace bq {

namespace {

constexpr uint32_t header_bytes = 44;

// Low byte first, as RIFF requires, whatever the machine's own byte order.
void put_u32(std::ostream& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

void put_u16(std::ostream& out, uint16_t v) {
  out.put(static_cast<char>(v & 0xff));
  out.put(static_cast<char>(v >> 8));
}

// The RIFF header of a 16-bit mono PCM file holding `data_bytes` of samples.
void put_header(std::ostream& out, int sample_rate, uint32_t data_bytes) {
  out.write("RIFF", 4);
  // The RIFF size leaves out the 8 bytes of the tag and of this field: 1000 bytes of samples give
  // 1036.
  put_u32(out, header_bytes - 8 + data_bytes);
  out.write("WAVEfmt ", 8);
  put_u32(out, 16);  // size of the format chunk
  put_u16(out, 1);   // PCM
  put_u16(out, 1);   // mono
  put_u32(out, static_cast<uint32_t>(sample_rate));
  put_u32(out, static_cast<uint32_t>(sample_rate) * 2);  // bytes a second
  put_u16(out, 2);                                       // bytes a sample frame
  put_u16(out, 16);                                      // bits a sample
  out.write("data", 4);
  put_u32(out, data_bytes);
}

}  // namespace

std::filesystem::path wav_audio_sink::file_for(int number) const {
  char name[32];
  std::snprintf(name, sizeof name, "speech-%04d.wav", number);
  return folder_ / name;
}

bool wav_audio_sink::open(int sample_rate, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // Looks for the folder itself rather than at ec, so one that already exists will do.
  if (!std::filesystem::is_directory(folder_)) {
    error = "cannot make the folder " + folder_.string() + (ec ? ": " + ec.message() : "");
    return false;
  }
  sample_rate_ = sample_rate;
  return true;
}

void wav_audio_sink::close() { finish_file(); }

void wav_audio_sink::begin_utterance() {
  finish_file();
  file_.open(file_for(++written_), std::ios::binary | std::ios::trunc);
  data_bytes_ = 0;
  put_header(file_, sample_rate_, 0);
}

void wav_audio_sink::write(std::span<const int16_t> samples) {
  if (!file_.is_open()) return;
  std::vector<char> bytes(samples.size() * 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    // Made unsigned so the shift below is plain: -2 becomes 0xfffe and is stored as fe, then ff.
    auto v = static_cast<uint16_t>(samples[i]);
    bytes[2 * i] = static_cast<char>(v & 0xff);
    bytes[2 * i + 1] = static_cast<char>(v >> 8);
  }
  file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  data_bytes_ += static_cast<uint32_t>(samples.size() * 2);
}

void wav_audio_sink::end_utterance(bool) { finish_file(); }

void wav_audio_sink::finish_file() {
  if (!file_.is_open()) return;
  file_.seekp(0);
  // The header's length is fixed, so this overwrites just the first one and leaves the samples in
  // place.
  put_header(file_, sample_rate_, data_bytes_);
  file_.close();
}

}  // namespace bq
