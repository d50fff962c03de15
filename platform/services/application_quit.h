// Ending the application from a component (a "quit" button). The engine lets
// the frame finish; whoever runs the frame loop sees the request and stops.
#pragma once

namespace bq {

class engine;

class application_quit {
 public:
  virtual ~application_quit() = default;
  virtual void quit() = 0;
};

// Asks the engine to quit (engine::request_quit).
class engine_quit : public application_quit {
 public:
  explicit engine_quit(engine& e) : engine_(e) {}
  void quit() override;

 private:
  engine& engine_;
};

}  // namespace bq
