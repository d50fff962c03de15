/*
 * A press and its selection are separate steps here. on_pointer_down() filters the press and
 * leaves the part's name with the touch router, and backclick() later selects or releases the
 * part. search_calltoSmoth() is the zooming variant, which selects without toggling. The parts of
 * a region share one cavitiman, whose objeselected holds the name of the selected part.
 */
#include "views/cavityclick.h"

#include "model/kmain.h"
#include "model/scene_names.h"
#include "model/viewpanhide.h"
#include "navigation/SmoothOrbitViewchanger.h"
#include "navigation/orbit_rig.h"
#include "navigation/touchman.h"
#include "platform/content/reflection.h"
#include "platform/ui/image.h"
#include "speech/TTSDemoSceneManager.h"
#include "views/cavitiman.h"
#include "views/explorer_steps.h"

using bq::component_on;

void cavityclick::describe(bq::class_builder<cavityclick>& b) {
  BQ_FIELD(b, Info);
  BQ_FIELD(b, canvasG);
  BQ_FIELD(b, dr_game);
  BQ_FIELD(b, Vertibrak);
  BQ_FIELD(b, dr_CameraSystem);
  BQ_FIELD(b, slidemenu);
  BQ_FIELD(b, ma1);
  BQ_FIELD(b, select_m);
  BQ_OP(b, backclick);
  BQ_OP(b, search_calltoSmoth);
}

void cavityclick::start() {
  // Looked up by name at start, replacing whatever the content bound to these two fields.
  dr_game = owner_scene().find(scene_names::game);
  slidemenu = owner_scene().find(scene_names::side_menu);
}

void cavityclick::on_pointer_down() {
  auto* game = component_on<kmain>(dr_game);
  if (!game || game->smothzoom) return;
  if (auto* voice = component_on<TTSDemoSceneManager>(canvasG)) {
    // The name is spoken at the press, whatever the touch turns out to be.
    if (voice->Audio_objectname) explorer_steps::say(*this, object().name);
    if (voice->Audio_speak) {
      voice->Audio_speak = false;
      auto* icon = component_on<bq::image>(owner_scene(), scene_names::description_audio_icon);
      if (!icon) return;
      icon->color = voice->c;
      if (auto* speech = explorer_steps::speech_of(*this)) speech->stop();
    }
  }
  if (!explorer_steps::pointer_ray_hits(*this) || IsPointerOverUIObject()) return;

  auto* router = component_on<touchman>(dr_CameraSystem);
  auto* region = component_on<cavitiman>(Vertibrak);
  if (!router || !region) return;
  // While dobletapzom is set, a press counts as the second of a pair: it zooms if this part is the
  // selected one and is otherwise dropped without registering a new tap.
  if (router->dobletapzom) {
    if (region->objeselected == object().name) search_calltoSmoth();
    return;
  }
  // Registers a first press. Nothing is selected yet; the name and the two flags only announce a
  // tap to be handled.
  router->startdoublezoom();
  router->objclickcalltoknow = true;
  router->objectname = object().name;
  region->selectedobj = true;
}

void cavityclick::backclick() {
  auto* region = component_on<cavitiman>(Vertibrak);
  if (!region) return;
  auto& s = owner_scene();
  // Selection is compared by object name, so parts of one region need distinct names. After a
  // release the stored "xyz" no longer matches, and the next tap on the same part selects it
  // again.
  if (region->objeselected == object().name) {
    region->refesh();
    region->objeselected = "xyz";
    region->selectedobj = false;
    if (rig_fade(s, false, floating_button::info)) rig_fade(s, false, floating_button::parent);
    return;
  }

  // The view title stays the name the view panel gave the region.
  region->refesh();
  if (!rig_fade(s, true, floating_button::info) || !rig_fade(s, true, floating_button::parent))
    return;
  // Has to follow refesh(), which gives the parts their normal material and would wipe out the
  // highlight.
  if (!explorer_steps::paint(object(), select_m)) return;
  if (!explorer_steps::set_label(s, scene_names::title_label, object().name)) return;
  if (!explorer_steps::set_label(s, scene_names::description_label, Info)) return;
  // Recorded only once the material and both labels are in place.
  region->objeselected = object().name;
  if (auto* voice = component_on<TTSDemoSceneManager>(canvasG); voice && voice->Audio_objectname)
    explorer_steps::say(*this, object().name);
  if (auto* menu = component_on<viewpanhide>(slidemenu); menu && menu->conviewd) menu->hidek();
}

// Does nothing unless the part has its own SmoothOrbitViewchanger. Selecting an already selected
// part keeps it selected here, where backclick() would release it.
void cavityclick::search_calltoSmoth() {
  auto* view = object().get_component<SmoothOrbitViewchanger>();
  auto* region = component_on<cavitiman>(Vertibrak);
  if (!view || !region) return;
  view->onclick();
  region->refesh();
  auto& s = owner_scene();
  if (!rig_fade(s, true, floating_button::info) || !rig_fade(s, true, floating_button::parent))
    return;
  if (!explorer_steps::paint(object(), select_m)) return;
  if (!explorer_steps::set_label(s, scene_names::title_label, object().name)) return;
  if (!explorer_steps::set_label(s, scene_names::description_label, Info)) return;
  region->objeselected = object().name;
}

bool cavityclick::IsPointerOverUIObject() const { return explorer_steps::pointer_over_ui(*this); }
