/*
 * Resolves a base folder from its XDG variable first and from the home folder second, with an
 * empty path standing for "no usable value" between the helpers.
 */
#include "platform/backends/desktop/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace bq {

namespace fs = std::filesystem;

namespace {

fs::path absolute_or_empty(const char* value) {
  if (!value || !*value) return {};
  fs::path p(value);
  return p.is_absolute() ? p : fs::path();
}

fs::path home_folder(const environment& env) {
  if (auto home = absolute_or_empty(env("HOME")); !home.empty()) return home;
  // No usable $HOME: the account's home from the password database.
  passwd pw{}, *found = nullptr;
  std::vector<char> buf(16384);
  // The call also returns 0 when the account has no entry, leaving found null. pw_dir points into
  // buf, so it is copied into a path before buf goes.
  if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found)
    return absolute_or_empty(found->pw_dir);
  return {};
}

}  // namespace

fs::path user_folder(user_folder_kind kind, const environment& env) {
  struct rule {
    const char* variable;
    const char* under_home;
  };
  static constexpr rule rules[] = {{"XDG_CONFIG_HOME", ".config"},
                                   {"XDG_DATA_HOME", ".local/share"},
                                   {"XDG_STATE_HOME", ".local/state"}};
  // The rows must stay in the order of user_folder_kind: data is 1, which picks XDG_DATA_HOME.
  const rule& r = rules[static_cast<int>(kind)];
  if (auto xdg = absolute_or_empty(env(r.variable)); !xdg.empty()) return xdg;
  return home_folder(env) / r.under_home;
}

}  // namespace bq
