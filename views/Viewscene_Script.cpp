/*
 * Four entry points differ only in the constant brain_view they hand to show(), which does all the
 * work. It closes the panel, whitens the button and calls M() on the body chooser, then switches
 * the colour objects and last the brain parts. A missing object before the parts ends the call at
 * that point, and whatever was switched by then stays switched.
 */
#include "views/Viewscene_Script.h"

#include "model/scene_names.h"
#include "platform/content/reflection.h"
#include "platform/scene/lookup_trace.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "views/Malefemalescript.h"

// Which colour pair a view shows and which of the three brain parts it shows.
struct brain_view {
  // False shows the Brain_color pair and true the Brainmulty_color pair, so a view has one pair on
  // and the other off.
  bool multicolour;
  bool left_brain, left_cerebellum, right_brain;
};

namespace {

constexpr brain_view whole_single{false, true, true, true};
constexpr brain_view whole_multi{true, true, true, true};
// Read in field order: single colour, both left parts hidden, the right brain shown.
constexpr brain_view right_half{false, false, false, true};
constexpr brain_view without_hemispheres{true, false, true, false};

}  // namespace

void Viewscene_Script::describe(bq::class_builder<Viewscene_Script>& b) {
  BQ_FIELD(b, Brain_color);
  BQ_FIELD(b, GameBrain_color);
  BQ_FIELD(b, paneleview);
  BQ_FIELD(b, Brainmulty_color);
  BQ_FIELD(b, GameBrainmulty_color);
  BQ_FIELD(b, ii);
  BQ_OP(b, lodescene1);
  BQ_OP(b, lodescene2);
  BQ_OP(b, lodescene3);
  BQ_OP(b, lodescene4);
}

void Viewscene_Script::lodescene1() { show(whole_single, "lodescene1"); }
void Viewscene_Script::lodescene2() { show(whole_multi, "lodescene2"); }
void Viewscene_Script::lodescene3() { show(right_half, "lodescene3"); }
void Viewscene_Script::lodescene4() { show(without_hemispheres, "lodescene4"); }

void Viewscene_Script::show(const brain_view& view, const char* op) {
  if (!bq::found(paneleview, *this, op, "paneleview")) return;
  paneleview->set_active(false);
  auto* button = bq::component_on<bq::image>(ii);
  if (!bq::found(button, *this, op, "ii")) return;
  button->color = bq::color::white();
  auto* body = bq::component_on<Malefemalescript>(owner_scene(), scene_names::body_choice);
  if (!bq::found(body, *this, op, scene_names::body_choice)) return;
  body->M();

  const struct {
    const bq::ref<bq::scene_object>& object;
    const char* field;
    bool shown;
  } colours[] = {{Brain_color, "Brain_color", !view.multicolour},
                 {GameBrain_color, "GameBrain_color", !view.multicolour},
                 {Brainmulty_color, "Brainmulty_color", view.multicolour},
                 {GameBrainmulty_color, "GameBrainmulty_color", view.multicolour}};
  // Both pairs are written on every pass, so nothing lingers from the view before. For lodescene4,
  // multicolour is true: the first two rows get false and the last two true.
  for (const auto& c : colours) {
    if (!bq::found(c.object, *this, op, c.field)) return;
    c.object->set_active(c.shown);
  }

  // Found even while hidden, so that a view shows again what another one hid
  // and a part already hidden does not stop the others.
  const std::pair<const char*, bool> parts[] = {
      {scene_names::left_brain, view.left_brain},
      {scene_names::left_cerebellum, view.left_cerebellum},
      {scene_names::right_brain, view.right_brain}};
  // A part that is not found is skipped silently, whereas a missing colour object above ends the
  // call.
  for (const auto& [name, shown] : parts)
    if (auto* part = owner_scene().find_any(name)) part->set_active(shown);
}
