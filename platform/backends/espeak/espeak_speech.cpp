/*
 * Speaks queued text on a worker thread that shares one process-wide espeak-ng. initialize()
 * leaves a locale for work(), which runs start() and then say() for each queued text; espeak-ng
 * calls back into accept(), which writes to the sink. mutex_ guards the service's state and the
 * engine's own lock guards espeak-ng. The engine lock is held while accept() takes mutex_, so it
 * must not be requested with mutex_ held. A changed epoch tells the worker that its utterance was
 * stopped.
 */
#include "platform/backends/espeak/espeak_speech.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cctype>

#include "platform/core/log.h"

namespace bq {

namespace {

constexpr const char* fallback_language = "en-us";

// espeak-ng as the process has it: started at most once, then shared.
struct espeak_engine {
  // Held through a whole synthesis, so services on other threads wait their turn here.
  std::mutex lock;
  bool started = false;
  std::string failure;  // why it could not start; it is not tried again
  std::filesystem::path data_folder;
  int sample_rate = 0;
  std::vector<std::string> languages;
  std::string language;  // of the voice chosen last
};

// A function-local static is made on first use, and only once even if two workers arrive together.
espeak_engine& engine_state() {
  static espeak_engine e;
  return e;
}

std::string lower(std::string_view s) {
  std::string out(s);
  // "en_GB" becomes "en-gb", the form the language list is searched in. The cast matters because
  // tolower is undefined for negative char values.
  for (char& c : out)
    c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string status_message(espeak_ng_STATUS status) {
  char text[256] = {};
  espeak_ng_GetStatusCodeMessage(status, text, sizeof text);
  return text;
}

// Every language some voice speaks: a voice lists its languages as a
// priority byte and a name, one after another, ending in a zero byte.
std::vector<std::string> voice_languages() {
  std::vector<std::string> out;
  for (const espeak_VOICE** v = espeak_ListVoices(nullptr); v && *v; ++v) {
    for (const char* p = (*v)->languages; p && *p;) {
      std::string name(p + 1);
      // Skips the priority byte, the name and its zero: 1 + 5 + 1 = 7 bytes for "en-gb".
      p += 1 + name.size() + 1;
      out.push_back(std::move(name));
    }
  }
  return out;
}

// Starts espeak-ng for the synchronous synthesis every worker uses; on failure
// says why in e.failure. Called with the lock held.
void start_engine(espeak_engine& e, const std::filesystem::path& data_folder,
                  int (*callback)(short*, int, espeak_EVENT*)) {
  espeak_ng_InitializePath(data_folder.empty() ? nullptr : data_folder.c_str());
  espeak_ng_ERROR_CONTEXT context = nullptr;
  espeak_ng_STATUS status = espeak_ng_Initialize(&context);
  espeak_ng_ClearErrorContext(&context);
  if (status == ENS_OK)
    status =
        espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, espeak_speech::buffer_ms, nullptr);
  if (status != ENS_OK) {
    e.failure = "espeak-ng cannot start: " + status_message(status);
    return;
  }
  espeak_SetSynthCallback(callback);
  e.sample_rate = espeak_ng_GetSampleRate();
  e.languages = voice_languages();
  // Remembered so that start() can refuse a service that asks for other data.
  e.data_folder = data_folder;
  e.started = true;
}

// The utterance the calling worker is synthesizing; espeak-ng's synchronous
// synthesis calls back on the thread that asked for it.
struct synthesis {
  espeak_speech* speech = nullptr;
  uint64_t epoch = 0;
};
// One per thread, so the callback finds the service whose worker called the synthesis.
thread_local synthesis current;

}  // namespace

struct espeak_callback {
  // 0 goes on with the synthesis, 1 cuts it off.
  static int samples(short* wav, int count, espeak_EVENT*) {
    // espeak-ng passes a null buffer to mark the end of a synthesis; there is nothing to write
    // then.
    if (!wav || !current.speech) return 0;
    std::span<const int16_t> s(wav, static_cast<size_t>(std::max(count, 0)));
    return current.speech->accept(s, current.epoch) ? 0 : 1;
  }
};

espeak_speech::espeak_speech(audio_sink& sink, std::filesystem::path data_folder)
    : sink_(sink), data_folder_(std::move(data_folder)) {}

espeak_speech::~espeak_speech() { shutdown(); }

std::string espeak_speech::language_for(std::string_view locale,
                                        const std::vector<std::string>& languages) {
  auto known = [&](const std::string& l) {
    return !l.empty() && std::find(languages.begin(), languages.end(), l) != languages.end();
  };
  std::string tag = lower(locale);
  if (known(tag)) return tag;
  // Without a hyphen, find returns npos and the whole tag is kept.
  std::string primary = tag.substr(0, tag.find('-'));
  if (known(primary)) return primary;
  return fallback_language;
}

void espeak_speech::initialize(std::string locale) {
  flush_log();
  {
    std::lock_guard lock(mutex_);
    // A failure is final: later calls to initialize() change nothing, even after shutdown().
    if (status_ == speech_status::failed) return;
    locale_ = std::move(locale);
    locale_pending_ = true;
    // A service that is ready stays ready during a change of voice, so speak() keeps accepting
    // text.
    if (status_ == speech_status::off) status_ = speech_status::starting;
    // After shutdown() has joined the worker this starts a fresh one; otherwise the running one
    // picks up the locale.
    if (!worker_.joinable()) {
      quitting_ = false;
      worker_ = std::thread([this] { work(); });
    }
  }
  wake_.notify_one();
}

speech_status espeak_speech::status() const {
  flush_log();
  std::lock_guard lock(mutex_);
  return status_;
}

std::string espeak_speech::language() const {
  std::lock_guard lock(mutex_);
  return status_ == speech_status::ready ? language_ : std::string();
}

void espeak_speech::speak(std::string text) {
  flush_log();
  if (text.empty()) return;
  {
    std::lock_guard lock(mutex_);
    if (status_ != speech_status::starting && status_ != speech_status::ready) return;
    queue_.push_back(std::move(text));
  }
  wake_.notify_one();
}

void espeak_speech::stop() {
  flush_log();
  std::lock_guard lock(mutex_);
  // Marks the utterance under way as stale. saying_ is cleared here too, so speaking() turns false
  // without waiting for the worker.
  ++epoch_;
  queue_.clear();
  saying_ = false;
  if (out_) out_->drop();
  quiet_.notify_all();
}

void espeak_speech::shutdown() {
  {
    std::lock_guard lock(mutex_);
    quitting_ = true;
    ++epoch_;
    queue_.clear();
    saying_ = false;
    if (out_) out_->drop();
  }
  quiet_.notify_all();
  wake_.notify_one();
  // Joined without mutex_, which the worker needs to leave its loop.
  if (worker_.joinable()) worker_.join();
  {
    std::lock_guard lock(mutex_);
    if (status_ != speech_status::failed) status_ = speech_status::off;
    // Forgotten only after the join, as the worker uses out_ to the end. A later start opens the
    // sink again.
    out_ = nullptr;
  }
  flush_log();
}

void espeak_speech::finish() {
  std::unique_lock lock(mutex_);
  quiet_.wait(lock, [&] { return !saying_ && queue_.empty(); });
}

bool espeak_speech::speaking() const {
  flush_log();
  std::lock_guard lock(mutex_);
  return saying_ || !queue_.empty();
}

void espeak_speech::flush_log() const {
  std::vector<std::string> lines;
  {
    std::lock_guard lock(mutex_);
    // Swapped out under the lock and logged after it, so logging does not hold up the worker.
    lines.swap(log_lines_);
  }
  for (auto& l : lines) log(l);
}

void espeak_speech::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] {
      // Queued text alone does not wake the worker before the service is ready.
      return quitting_ || locale_pending_ || (status_ == speech_status::ready && !queue_.empty());
    });
    if (quitting_) break;
    // Handled before the queue, so text still waiting is spoken in the new voice.
    if (locale_pending_) {
      std::string locale = locale_;
      // Cleared before unlocking: an initialize() that arrives during start() sets it again and
      // gets its own round.
      locale_pending_ = false;
      lock.unlock();
      std::string error;
      bool ok = start(locale, error);
      lock.lock();
      if (ok) {
        status_ = speech_status::ready;
      } else {
        status_ = speech_status::failed;
        queue_.clear();
        quiet_.notify_all();
        if (!failure_logged_) log_lines_.push_back("speech: " + error);
        failure_logged_ = true;
        break;
      }
      continue;
    }
    std::string text = std::move(queue_.front());
    queue_.pop_front();
    // Read under the same lock as the pop, so a stop() from here on makes it differ from epoch_.
    uint64_t epoch = epoch_;
    saying_ = true;
    lock.unlock();
    say(text, epoch);
    lock.lock();
    if (epoch_ == epoch) saying_ = false;
    // Sent after every utterance; finish() checks the queue again itself.
    quiet_.notify_all();
  }
  audio_sink* out = out_;
  lock.unlock();
  if (out) out->close();
}

bool espeak_speech::start(const std::string& locale, std::string& error) {
  espeak_engine& e = engine_state();
  std::string language;
  {
    std::lock_guard lock(e.lock);
    if (!data_folder_.empty() && !std::filesystem::is_regular_file(data_folder_ / "phontab")) {
      error = "no espeak-ng data in " + data_folder_.string();
      return false;
    }
    if (!e.started && e.failure.empty()) start_engine(e, data_folder_, &espeak_callback::samples);
    if (!e.failure.empty()) {
      error = e.failure;
      return false;
    }
    if (e.data_folder != data_folder_) {
      error = "espeak-ng already runs on other data than " + data_folder_.string();
      return false;
    }
    sample_rate_ = e.sample_rate;
    language = language_for(locale, e.languages);
  }
  // At 22050 samples a second, 100 ms gives 2205 samples.
  lead_samples_ = static_cast<size_t>(sample_rate_) * lead_ms / 1000;
  std::lock_guard lock(mutex_);
  language_ = language;
  // The sink is opened once; a change of voice keeps the one in use.
  if (!out_) {
    std::string why;
    if (sink_.open(sample_rate_, why)) {
      out_ = &sink_;
    } else {
      log_lines_.push_back("speech: " + why + "; speech is synthesized and discarded");
      // A missing audio device does not fail the start; the rest of the worker runs the same way.
      out_ = &nowhere_;
    }
  }
  return true;
}

void espeak_speech::say(const std::string& text, uint64_t epoch) {
  // Read without the lock: only the worker sets out_ while it runs, and shutdown() clears it after
  // the join.
  audio_sink& out = *out_;
  out.begin_utterance();
  {
    espeak_engine& e = engine_state();
    std::lock_guard lock(e.lock);
    // Another service may have chosen its own voice since the last utterance. If the change fails,
    // e.language keeps its old value and the next utterance tries again.
    if (e.language != language_) {
      espeak_VOICE wanted{};
      wanted.languages = language_.c_str();
      if (espeak_ng_SetVoiceByProperties(&wanted) == ENS_OK) e.language = language_;
    }
    current = {this, epoch};
    // The size counts the closing zero. The call returns once the text is synthesized or the
    // callback has cut it off.
    espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                         nullptr, nullptr);
    current = {};
  }
  bool completed;
  {
    std::lock_guard lock(mutex_);
    completed = epoch_ == epoch;
  }
  out.end_utterance(completed);
  // Waits with the engine lock released, so another service can synthesize while this one plays
  // out. A stopped utterance has nothing left to wait for.
  if (completed) out.wait_until_queued_at_most(0);
}

bool espeak_speech::accept(std::span<const int16_t> samples, uint64_t epoch) {
  {
    std::lock_guard lock(mutex_);
    if (epoch_ != epoch) return false;
    // Under the lock, so nothing of an utterance is queued once stop() has returned.
    if (!samples.empty()) out_->write(samples);
  }
  // Holds synthesis back to the lead. mutex_ is free meanwhile, so stop() can get in.
  out_->wait_until_queued_at_most(lead_samples_);
  std::lock_guard lock(mutex_);
  // Checked again, since a stop may have come during the wait.
  return epoch_ == epoch;
}

}  // namespace bq
