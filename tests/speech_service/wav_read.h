// Reads back the 16-bit mono WAV files the speech service writes, and the
// measures that tell speech from silence.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace bq::test {

struct wav {
  bool valid = false;
  int channels = 0;
  int sample_rate = 0;
  int bits = 0;
  std::vector<int16_t> samples;
  double seconds() const { return sample_rate ? double(samples.size()) / sample_rate : 0; }
};

inline uint32_t little_endian(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return v;
}

// The file's format and samples; `valid` false unless it is a plain PCM WAV
// whose sizes agree with its length.
inline wav read_wav(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  wav w;
  if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 8, "WAVEfmt ") != 0 ||
      b.compare(36, 4, "data") != 0)
    return w;
  w.channels = static_cast<int>(little_endian(b, 22, 2));
  w.sample_rate = static_cast<int>(little_endian(b, 24, 4));
  w.bits = static_cast<int>(little_endian(b, 34, 2));
  uint32_t data = little_endian(b, 40, 4);
  w.valid = little_endian(b, 20, 2) == 1 && little_endian(b, 4, 4) == 36 + data &&
            b.size() == 44 + size_t(data) && data % 2 == 0;
  if (!w.valid) return w;
  w.samples.resize(data / 2);
  for (size_t i = 0; i < w.samples.size(); ++i)
    w.samples[i] = static_cast<int16_t>(little_endian(b, 44 + 2 * i, 2));
  return w;
}

// Root mean square of the samples, in sample units (full scale 32767).
inline double rms(std::span<const int16_t> s) {
  if (s.empty()) return 0;
  double sum = 0;
  for (int16_t v : s) sum += double(v) * v;
  return std::sqrt(sum / double(s.size()));
}

}  // namespace bq::test
