// Ending the application from a component (a "quit" button). The engine lets
// the frame finish; whoever runs the frame loop sees the request and stops.
#pragma once

namespace bq {

class application_quit {
 public:
  virtual ~application_quit() = default;
  virtual void quit() = 0;
};

}  // namespace bq
