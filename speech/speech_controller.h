// What the three speech controllers share: the description toggle, speaking a
// given text at once, the name toggle's flag and tint, and shutting speech
// down when the application quits. Each variant says how it reaches its two
// icons and its description label and what its start hook and name toggle
// do first.
#pragma once

#include <string>

#include "model/button_tints.h"
#include "platform/core/color.h"
#include "platform/scene/component.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace bq {
class speech;
}

class speech_controller : public bq::component {
 public:
  std::string stringToEdit;
  bool Audio_speak = false;
  bool Audio_objectname = false;
  bq::color c;
  bq::color colorsel;

  // The description toggle.
  void play();
  // Stops what is being said and says `obj_inputText`.
  void play_obj(const std::string& obj_inputText);
  // Cuts off what is being said; a selection ends the description with it.
  void stop_speech();
  void on_application_quit();

 protected:
  // Found by name at each use; the scroll variant has them in fields.
  virtual bq::image* description_icon() const;
  virtual bq::image* name_icon() const;
  virtual bq::text_label* description_label() const;

  bq::speech& service() const;
  // Speech always starts in US English, whatever language the labels show.
  void start_speech();
  // The start of the variants whose toggles begin off, with the on tint ready.
  void start_toggles_off();
  // The name toggle once the variant's own first steps are done.
  void toggle_name();

 private:
  bq::image* image_named(const char* name) const;
};
