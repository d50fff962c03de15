/*
 * Slides the view panel in and out and switches the digestive scene between single organ views and
 * the whole system. The organ operations differ only in the data they pass to organ_view();
 * G_colorf() leads back to the whole model. Both raise viweclickon on the kmain object, and
 * G_colorf() refuses to run while it is up, until viewselectdouble() lowers it. Both store vid and
 * then call show_only_cut(), so vid must be set first. Long operations stop at the first missing
 * object and keep what they have changed so far.
 */
#include "views/View_select.h"

#include "model/conhide.h"
#include "model/kmain.h"
#include "model/panel_menus.h"
#include "model/scene_names.h"
#include "model/viewpanhide.h"
#include "navigation/SmoothOrbitViewchanger12.h"
#include "navigation/orbit_rig.h"
#include "navigation/touchman.h"
#include "platform/content/reflection.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/scene/engine_context.h"
#include "platform/scene/lookup_trace.h"
#include "platform/scene/scene.h"
#include "platform/ui/text_label.h"
#include "views/Animation_scr.h"
#include "views/cavitiman.h"
#include "views/male_femaleLavel.h"
#include "views/viewscript.h"

using bq::component_on;

void View_select::describe(bq::class_builder<View_select>& b) {
  BQ_FIELD(b, conview);
  BQ_FIELD(b, infopan);
  BQ_FIELD(b, G_main);
  BQ_FIELD(b, body);
  BQ_FIELD(b, CUTS_GAMAMEOBJECT);
  BQ_STATE(b, m_animator);
  BQ_FIELD(b, sk1);
  BQ_FIELD(b, sk2);
  BQ_FIELD(b, vid);
  BQ_OP(b, in_Anim);
  BQ_OP(b, out_Anim);
  BQ_OP(b, hidek);
  BQ_OP(b, viewselectdouble);
  BQ_OP(b, G_colorf);
  BQ_OP(b, Stomach__img_Stomach_F);
  BQ_OP(b, colon_f);
  BQ_OP(b, pancer_F);
  BQ_OP(b, smallvillif);
  BQ_OP(b, liver_crossf);
}

// The scene starts with the panel on screen.
void View_select::start() {
  conview = false;
  if (!set_slide_out(true, "start")) return;
  bq::log("in if");
}

void View_select::in_Anim() {
  // Cleared so that a later hidek() acts again.
  conview = false;
  auto* k = component_on<kmain>(owner_scene(), scene_names::game);
  if (!bq::found(k, *this, "in_Anim", scene_names::game)) return;
  k->panel_on_screen = true;
  if (!set_slide_out(true, "in_Anim")) return;
  bq::log("in if");
}

void View_select::out_Anim() {
  auto* k = component_on<kmain>(owner_scene(), scene_names::game);
  if (!bq::found(k, *this, "out_Anim", scene_names::game)) return;
  // The flag goes down before the slide starts, so kmain already sees the panel as gone if the
  // animator is missing.
  k->panel_on_screen = false;
  conview = false;
  if (!set_slide_out(false, "out_Anim")) return;
  if (!close_layer_menu(*this, "out_Anim")) return;
  bq::log("inif");
}

void View_select::hidek() {
  // conview marks that hidek() has already slid the panel out; a second call does nothing until
  // another operation clears it.
  if (conview) return;
  bq::log("in else");
  // Uses the animator that set_slide_out() stored instead of looking it up, so one of its callers,
  // normally start(), must have run before.
  if (!bq::found(m_animator, *this, "hidek", "m_animator")) return;
  m_animator->set_bool("SlideOut", false);
  conview = true;
}

void View_select::viewselectdouble() {
  if (auto* k = game("viewselectdouble")) k->viweclickon = false;
}

// The number becomes vid and so picks the entry of CUTS_GAMAMEOBJECT to show; the last argument
// turns on the extra stomach steps.
void View_select::colon_f() { organ_view({0, "Colon", "Colon"}, "colon_f", false); }
void View_select::pancer_F() { organ_view({2, "Pencrease", "Pencrease"}, "pancer_F", false); }
void View_select::smallvillif() { organ_view({4, "Villi", "Villi"}, "smallvillif", false); }
void View_select::liver_crossf() {
  organ_view({1, "Liver Cut", "Liver Cut"}, "liver_crossf", false);
}
void View_select::Stomach__img_Stomach_F() {
  organ_view({0, scene_names::stomach_model, "Stomach"}, "Stomach__img_Stomach_F", true);
}

// The stomach view also hides the body and flies the camera to the stomach,
// turning it about sk2; the other organ views leave the camera where it is.
void View_select::organ_view(const organ& view, const char* op, bool stomach) {
  auto& s = owner_scene();
  // Fetched for all views but checked here only for the stomach, which needs it at once. The
  // others reach the check further down, after the panels have been switched.
  auto* orbit = orbit_rig(s);
  if (stomach) {
    if (!bq::found(orbit, *this, op, scene_names::camera_system)) return;
    orbit->target = sk2.get();
  }
  auto* details = component_on<conhide>(infopan);
  if (!bq::found(details, *this, op, "infopan")) return;
  details->panlbuths();
  if (stomach) {
    if (!bq::found(body, *this, op, "body")) return;
    body->set_active(false);
  }
  auto* views = component_on<viewpanhide>(s, scene_names::side_menu);
  if (!bq::found(views, *this, op, scene_names::side_menu)) return;
  views->hidek_forinfoclick();
  auto* k = game(op);
  if (!k) return;
  // From here G_colorf() returns without effect until viewselectdouble() has run.
  k->viweclickon = true;
  auto* popup = component_on<bq::animator>(s, scene_names::popup_menu);
  if (!bq::found(popup, *this, op, scene_names::popup_menu)) return;
  popup->set_bool("back", false);
  if (stomach) {
    auto* close = component_on<SmoothOrbitViewchanger12>(s, scene_names::close_view);
    if (!bq::found(close, *this, op, scene_names::close_view)) return;
    close->onclick();
  }
  if (!set_slide_out(false, op)) return;
  k->panel_on_screen = false;
  // The routine only logs the time and waits, and the steps below do not wait for it.
  start_routine("Example", Example());
  auto* button = component_on<viewscript>(s, scene_names::canvas);
  if (!bq::found(button, *this, op, scene_names::canvas)) return;
  button->click_();
  // With conviewd down, a later knowobjlevlhide() on the panels will not call hidek() on these
  // views.
  views->conviewd = false;
  conview = false;
  bq::log("in if");
  auto* panels = component_on<Animation_scr>(s, scene_names::canvas);
  if (!bq::found(panels, *this, op, scene_names::canvas)) return;
  // Lowers "back" on the side menu and makes the details panel fully transparent.
  panels->viewclickflip();
  if (!bq::found(orbit, *this, op, scene_names::camera_system)) return;
  orbit->fadeval(true, 0, 0);
  if (!close_layer_menu(*this, op)) return;
  // Read by show_only_cut() below; smallvillif(), for example, sets 4 and leaves only entry 4
  // active.
  vid = view.vid;
  auto* router = component_on<touchman>(s, scene_names::camera_system);
  if (!bq::found(router, *this, op, scene_names::camera_system)) return;
  router->cut = view.region;
  if (!write_title(view.title, op)) return;
  show_only_cut();
  // The region is refreshed last, after its cut has been switched and the router directs taps to
  // it.
  auto* region = component_on<cavitiman>(s, view.region);
  if (!bq::found(region, *this, op, view.region)) return;
  region->refesh();
}

void View_select::G_colorf() {
  const char* op = "G_colorf";
  auto& s = owner_scene();
  auto* k = game(op);
  // The guard makes repeated presses harmless: the first one raises viweclickon below, and the
  // next ones end here.
  if (!k || k->viweclickon) return;
  k->refresh();
  // Raised after refresh(), so it ends up set whatever refresh() does to it.
  k->viweclickon = true;
  auto* details = component_on<conhide>(infopan);
  if (!bq::found(details, *this, op, "infopan")) return;
  details->panlbuth();
  if (!bq::found(body, *this, op, "body")) return;
  body->set_active(true);
  // Needs no check of its own, since game() has already found a kmain on this object.
  G_main->set_active(true);
  auto* label = component_on<male_femaleLavel>(s, scene_names::body_label);
  if (!bq::found(label, *this, op, scene_names::body_label)) return;
  // _click() starts from a known count of 0, however often the label was pressed before.
  label->click = 0;
  label->_click();
  k->panel_on_screen = false;
  vid = 1;
  auto* orbit = orbit_rig(s);
  if (!bq::found(orbit, *this, op, scene_names::camera_system)) return;
  orbit->fadeval(true, 0, 0);
  // The target is changed before the whole view's onclick() below, so that call finds the orbit
  // already centred on sk1.
  orbit->target = sk1.get();
  // The whole system shows no region: taps must reach the model's parts again.
  auto* router = component_on<touchman>(s, scene_names::camera_system);
  if (!bq::found(router, *this, op, scene_names::camera_system)) return;
  router->cut.clear();
  auto* panels = component_on<Animation_scr>(s, scene_names::canvas);
  if (!bq::found(panels, *this, op, scene_names::canvas)) return;
  panels->viewclickflip();
  auto* whole = component_on<SmoothOrbitViewchanger12>(s, scene_names::whole_view);
  if (!bq::found(whole, *this, op, scene_names::whole_view)) return;
  whole->onclick();
  auto* button = component_on<viewscript>(s, scene_names::canvas);
  if (!bq::found(button, *this, op, scene_names::canvas)) return;
  button->click_();
  if (!set_slide_out(false, op)) return;
  auto* views = component_on<viewpanhide>(s, scene_names::side_menu);
  if (!bq::found(views, *this, op, scene_names::side_menu)) return;
  views->conviewd = false;
  auto* popup = component_on<bq::animator>(s, scene_names::popup_menu);
  if (!bq::found(popup, *this, op, scene_names::popup_menu)) return;
  popup->set_bool("back", false);
  if (!close_layer_menu(*this, op)) return;
  conview = false;
  bq::log("in if");
  if (!write_title("Digestive System", op)) return;
  show_only_cut();
}

// A coroutine that logs the clock's time, or 0 without a clock, then ends after 1.2 seconds.
bq::routine View_select::Example() {
  auto* clock = engine().clock;
  bq::log(clock ? clock->time() : 0.0f);
  co_await bq::wait_seconds{1.2};
}

bool View_select::set_slide_out(bool on_screen, const char* operation) {
  // Looked up on each call and stored even when null, so hidek() works with the result of the
  // latest call.
  m_animator = object().get_component<bq::animator>();
  if (!bq::found(m_animator, *this, operation, "m_animator")) return false;
  m_animator->set_bool("SlideOut", on_screen);
  return true;
}

bool View_select::write_title(const char* title, const char* operation) {
  auto* label = component_on<bq::text_label>(owner_scene(), scene_names::parent_name_label);
  if (!bq::found(label, *this, operation, scene_names::parent_name_label)) return false;
  label->text = title;
  return true;
}

// Goes through the G_main field, unlike in_Anim() and out_Anim(), which find kmain by its scene
// name.
kmain* View_select::game(const char* operation) {
  auto* k = component_on<kmain>(G_main);
  return bq::found(k, *this, operation, "G_main") ? k : nullptr;
}

void View_select::show_only_cut() {
  // A vid outside the list matches no entry and hides all cuts.
  for (std::size_t i = 0; i < CUTS_GAMAMEOBJECT.size(); ++i)
    if (auto& cut = CUTS_GAMAMEOBJECT[i]) cut->set_active(int32_t(i) == vid);
}
