// The engine's own application quit: a component's request ends the frame loop.
#pragma once

#include "platform/services/application_quit.h"

namespace bq {

class engine;

// Asks the engine to quit (engine::request_quit).
class engine_quit : public application_quit {
 public:
  explicit engine_quit(engine& e) : engine_(e) {}
  void quit() override;

 private:
  engine& engine_;
};

}  // namespace bq
