/*
 * The click value decides what the next press does, and show_both() applies it to the two objects
 * in turn. The button's image is fetched in start() and again in refresh(), so _click() relies on
 * one of them having run.
 */
#include "views/male_femaleLavel.h"

#include "model/button_tints.h"
#include "platform/content/reflection.h"
#include "platform/content/ui_codecs.h"
#include "platform/scene/lookup_trace.h"

void male_femaleLavel::describe(bq::class_builder<male_femaleLavel>& b) {
  BQ_FIELD(b, m_f);
  BQ_FIELD(b, xray);
  BQ_STATE(b, click);
  BQ_STATE(b, i);
  BQ_STATE(b, myColor);
  BQ_FIELD(b, c);
  BQ_OP(b, _click);
  BQ_OP(b, refresh);
}

bool male_femaleLavel::show_both(bool show, const char* op) {
  if (!bq::found(m_f, *this, op, "m_f")) return false;
  m_f->set_active(show);
  if (!bq::found(xray, *this, op, "xray")) return false;
  xray->set_active(show);
  return true;
}

void male_femaleLavel::take_own_image() {
  i = object().get_component<bq::image>();
  // Set whether or not the image was found.
  myColor = on_tint;
}

void male_femaleLavel::start() {
  if (!bq::found(xray, *this, "start", "xray")) return;
  xray->set_active(false);
  click = 1;
  take_own_image();
  if (!bq::found(i, *this, "start", "i")) return;
  i->color = c;
}

void male_femaleLavel::refresh() {
  if (!show_both(true, "refresh")) return;
  click = 1;
  take_own_image();
  if (!bq::found(i, *this, "refresh", "i")) return;
  i->color = myColor;
}

void male_femaleLavel::_click() {
  const bool hide = click == 1;
  if (!show_both(!hide, "_click")) return;
  // Flipped only after both objects were switched. With click at 1, a press hides them, stores 0
  // and tints the button with myColor; the next shows them, stores 1 and uses c.
  click = hide ? 0 : 1;
  if (!bq::found(i, *this, "_click", "i")) return;
  i->color = hide ? myColor : c;
}
