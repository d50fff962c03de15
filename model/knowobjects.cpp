/*
 * Turns a press on a part into a selection in two stages. The press only leaves the part's name
 * with the touchman on dr_CameraSystem; backclick later makes the change in kmain. The part's
 * object name is the key throughout: if it equals kmain's objectname, backclick deselects the
 * part, otherwise it selects it through setobjdetails. While the router's dobletapzom is set, a
 * press is not registered, and on the selected part it runs the view change instead.
 */
#include "model/knowobjects.h"

#include "model/kmain.h"
#include "model/scene_names.h"
#include "navigation/SmoothOrbitViewchanger.h"
#include "navigation/orbit_rig.h"
#include "navigation/touchman.h"
#include "platform/content/reflection.h"
#include "platform/input/input_state.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine_context.h"
#include "platform/scene/lookup_trace.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_event_system.h"
#include "views/Animation_scr.h"

const std::string knowobjects::default_description =
    "Select an object for more information" + std::string(46, ' ') +
    "\n\n\nThe information of this application were obtained from en.wikipedia.org"
    "licence: https://creativecommons.org/licenses/by-sa/3.0/legalcode";

void knowobjects::describe(bq::class_builder<knowobjects>& b) {
  BQ_FIELD(b, parentobject);
  BQ_FIELD(b, ACTIVE);
  BQ_FIELD(b, knmaterial);
  BQ_FIELD(b, objectinfo);
  BQ_FIELD(b, materials);
  BQ_FIELD(b, parntname);
  BQ_FIELD(b, dr_game);
  BQ_FIELD(b, dr_CameraSystem);
  BQ_FIELD(b, dr_Content);
  BQ_OP(b, backclick);
  BQ_OP(b, search_calltoSmoth);
}

void knowobjects::start() {
  ACTIVE = true;
  knmaterial = part_material::normal;
}

void knowobjects::on_pointer_down() {
  auto* game = bq::component_on<kmain>(dr_game);
  // Presses are ignored while smothzoom is set on the controller.
  if (!bq::found(game, *this, "on_pointer_down", "dr_game") || game->smothzoom) return;

  auto* input = engine().input;
  auto* physics = engine().physics;
  auto* cam = bq::component_on<bq::camera>(owner_scene(), scene_names::main_camera);
  // A bare scene without input or physics (some tests) has no press to take.
  if (!input || !physics || !bq::found(cam, *this, "on_pointer_down", scene_names::main_camera))
    return;
  // Any collider counts: the engine already chose this part as the one pressed.
  if (!physics->raycast(cam->screen_point_to_ray(input->pointer_position))) return;
  // A press on a button or panel drawn over the model must not also select the part behind it.
  if (IsPointerOverUIObject()) return;

  auto* router = bq::component_on<touchman>(dr_CameraSystem);
  if (!bq::found(router, *this, "on_pointer_down", "dr_CameraSystem")) return;
  if (router->dobletapzom) {
    if (game->objectname == object().name) search_calltoSmoth();
    return;
  }
  router->startdoublezoom();
  router->objectname = object().name;
  router->objclickcalltoknow = true;
}

// The buttons and panels are put away first, whatever the outcome. A deselection then sends the
// opposite fadeval calls for both buttons, while a hidden part or an open drawing panel ends the
// call with the selection unchanged.
void knowobjects::backclick() {
  auto* rig = orbit_rig(owner_scene());
  if (!bq::found(rig, *this, "backclick", scene_names::camera_system)) return;
  rig->fadeval(true, 0, floating_button::info);
  rig->fadeval(true, 0, floating_button::parent);

  auto* panels = bq::component_on<Animation_scr>(owner_scene(), scene_names::canvas);
  if (!bq::found(panels, *this, "backclick", scene_names::canvas)) return;
  panels->knowobjlevlhide();

  if (knmaterial == part_material::hidden || owner_scene().find(scene_names::drawing_panel)) return;
  auto* game = bq::component_on<kmain>(dr_game);
  if (!bq::found(game, *this, "backclick", "dr_game")) return;

  if (game->objectname == object().name) {
    game->kisoleback();
    // With the name cleared, the next tap on this part no longer matches and selects it again.
    game->objectname.clear();
    game->selectedobj = false;
    auto* renderer = object().get_component<bq::mesh_renderer>();
    if (!bq::found(renderer, *this, "backclick", object().name) || materials.size() < 2) return;
    renderer->enabled = true;
    // Deselecting keeps the X-ray look of a faded part; another state returns to the normal
    // material.
    if (knmaterial == part_material::faded) {
      renderer->set_shared_material(materials[1]);
    } else {
      renderer->set_material(materials[0]);
      knmaterial = part_material::normal;
    }
    auto* description = bq::component_on<bq::text_label>(dr_Content);
    if (!bq::found(description, *this, "backclick", "dr_Content")) return;
    description->text = default_description;
    rig->fadeval(false, 0, floating_button::info);
    rig->fadeval(false, 0, floating_button::parent);
    return;
  }

  if (!bq::found(parntname, *this, "backclick", "parntname") ||
      !bq::found(parentobject, *this, "backclick", "parentobject"))
    return;
  parntname->text = parentobject->name;
  // White marks a group that is not isolated; isolate_group in kmain tints the same label with
  // colorsele.
  parntname->color = bq::color::white();
  game->setobjdetails(object().name);
  game->selectedobj = true;
}

// The view component is optional, so its absence is not noted on the lookup trace.
void knowobjects::search_calltoSmoth() {
  if (auto* view = object().get_component<SmoothOrbitViewchanger>()) view->onclick();
}

// Without a UI system or input the answer is false, so the press counts as one on the model.
bool knowobjects::IsPointerOverUIObject() const {
  auto* ui = engine().ui;
  auto* input = engine().input;
  return ui && input && ui->is_point_over_ui(input->pointer_position);
}
