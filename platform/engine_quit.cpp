/*
 * Forwards quit to engine::request_quit, which only sets a flag, so the running frame finishes.
 */
#include "platform/engine_quit.h"

#include "platform/engine.h"

namespace bq {

void engine_quit::quit() { engine_.request_quit(); }

}  // namespace bq
