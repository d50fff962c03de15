// Starts a program that runs on by itself: no shell, the argument vector goes
// to exec as it is, and nothing waits for the program to end (it is started
// from a short-lived intermediate process, so no zombie is left behind).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bq {

// Returns "" once the program is running, or why it could not be started.
std::string spawn_detached(const std::vector<std::string>& argv);

// The signature of spawn_detached, for whoever wants to start programs their own way.
using process_launcher = std::function<std::string(const std::vector<std::string>& argv)>;

}  // namespace bq
