// An audio sink that writes each utterance as a numbered WAV file (16-bit PCM,
// mono) into a folder: speech-0001.wav, speech-0002.wav, ... An utterance cut
// off is kept as far as it was said. Nothing is played, so nothing waits.
#pragma once

#include <filesystem>
#include <fstream>

#include "platform/services/audio_sink.h"

namespace bq {

class wav_audio_sink : public audio_sink {
 public:
  // The folder is made when the sink opens, if it is missing.
  explicit wav_audio_sink(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The file the utterance with this number (from 1) is written to.
  std::filesystem::path file_for(int number) const;

  bool open(int sample_rate, std::string& error) override;
  void close() override;
  void begin_utterance() override;
  void write(std::span<const int16_t> samples) override;
  void end_utterance(bool completed) override;
  void wait_until_queued_at_most(size_t) override {}
  void drop() override {}

 private:
  // Writes the sizes into the header of the file being written and closes it.
  void finish_file();

  std::filesystem::path folder_;
  int sample_rate_ = 0;
  int written_ = 0;  // utterances begun
  std::ofstream file_;
  uint32_t data_bytes_ = 0;
};

}  // namespace bq
