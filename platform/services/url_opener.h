// Opens web links in the user's browser. The links come from content, so only
// http and https ones are opened; anything else is refused with a log line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bq {

// "http://" or "https://" (any case) and a host, with no spaces or control characters.
bool is_web_url(std::string_view url);

class url_opener {
 public:
  virtual ~url_opener() = default;
  // True when the link was handed to the browser.
  bool open(std::string_view url);

 protected:
  // Opens a link already checked to be a web URL.
  virtual bool open_web_url(const std::string& url) = 0;
};

// Opens nothing; keeps the links it was asked to open.
class recording_url_opener : public url_opener {
 public:
  const std::vector<std::string>& opened() const { return opened_; }

 protected:
  bool open_web_url(const std::string& url) override {
    opened_.push_back(url);
    return true;
  }

 private:
  std::vector<std::string> opened_;
};

}  // namespace bq
