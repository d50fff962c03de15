// Where a desktop user's settings and data live, by the XDG base directory
// rules: $XDG_CONFIG_HOME or ~/.config, $XDG_DATA_HOME or ~/.local/share,
// $XDG_STATE_HOME or ~/.local/state (logs and other state worth keeping). A
// variable that is unset, empty or not an absolute path is ignored, as those
// rules say. The environment is a parameter so tests never see the real home.
// Without a usable $HOME the account's home from the password database is used.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace bq {

enum class user_folder_kind { config, data, state };

using environment = std::function<const char*(const char*)>;

// The base folder of that kind; the application's own folder goes under it.
std::filesystem::path user_folder(user_folder_kind kind, const environment& env = std::getenv);

// The application's folder under the base folder ("~/.config/bellquist").
inline constexpr const char* application_folder_name = "bellquist";

}  // namespace bq
