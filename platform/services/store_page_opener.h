// Opens the store page of an application, named by its identifier. Identifiers
// come from content, so only plain reverse-domain names ("com.example.viewer")
// are accepted; anything else is refused with a log line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/url_opener.h"

namespace bq {

// Two or more dot-separated parts, each a letter then letters, digits or '_'.
bool is_app_identifier(std::string_view id);

class store_page_opener {
 public:
  virtual ~store_page_opener() = default;
  // True when the page was handed on to be shown.
  bool open_store_page(std::string_view app_id);

 protected:
  // Opens the page of an identifier already checked.
  virtual bool open_checked_page(const std::string& app_id) = 0;
};

// Shows a store page as a web page: the base URL followed by the identifier.
class web_store_page_opener : public store_page_opener {
 public:
  static constexpr const char* default_base_url = "https://play.google.com/store/apps/details?id=";

  explicit web_store_page_opener(url_opener& urls, std::string base_url = default_base_url)
      : base_url(std::move(base_url)), urls_(urls) {}

  std::string page_url(std::string_view app_id) const { return base_url + std::string(app_id); }

  std::string base_url;

 protected:
  bool open_checked_page(const std::string& app_id) override {
    return urls_.open(page_url(app_id));
  }

 private:
  url_opener& urls_;
};

// Opens nothing; keeps the identifiers it was asked for.
class recording_store_page_opener : public store_page_opener {
 public:
  const std::vector<std::string>& opened() const { return opened_; }

 protected:
  bool open_checked_page(const std::string& app_id) override {
    opened_.push_back(app_id);
    return true;
  }

 private:
  std::vector<std::string> opened_;
};

}  // namespace bq
