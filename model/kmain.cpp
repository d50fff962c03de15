/*
 * Holds the viewer's selection and command state and moves parts between their normal, faded,
 * hidden and selected looks. Objid is an index into Brain and links one selection to the next:
 * setobjdetails first restores the part it points to, then moves it to the part named. The refresh
 * methods return the parts to normal and clear the command flags. Most steps check their
 * references and leave early without undoing anything, so the order of steps decides what has
 * already changed when a check fails.
 */
#include "model/kmain.h"
#include "model/button_tints.h"

#include "model/conhide.h"
#include "model/contentinfore.h"
#include "model/knowobjects.h"
#include "model/layer_manage.h"
#include "model/scene_names.h"
#include "navigation/SmoothOrbitViewchanger.h"
#include "navigation/SmoothOrbitViewchanger12.h"
#include "platform/content/reflection.h"
#include "platform/content/ui_codecs.h"
#include "platform/core/log.h"
#include "platform/physics/mesh_collider.h"
#include "platform/scene/engine_context.h"
#include "platform/scene/lookup_trace.h"
#include "platform/scene/scene.h"
#include "platform/services/scene_loading.h"
#include "platform/services/services.h"
#include "platform/ui/image.h"
#include "speech/TTSDemoSceneManager.h"

namespace {

// Says the newly selected part's name when names are armed, then switches the
// description off. Saying the name has already stopped the description, and a
// second stop would cut the name off too, so that stop is only made when no
// name is said. It is made even without "Audioicon" to tint, so the
// description never goes on while its toggle reads off.
void speak_selection(TTSDemoSceneManager& tts, const std::string& name) {
  if (tts.Audio_objectname) tts.play_obj(name);
  // With the description already off there is nothing to stop and no icon to tint.
  if (!tts.Audio_speak) return;
  tts.Audio_speak = false;
  auto* icon_object = tts.owner_scene().find(scene_names::description_audio_icon);
  if (auto* icon = icon_object ? icon_object->get_component<bq::image>() : nullptr)
    icon->color = {1, 1, 1, 1};
  if (!tts.Audio_objectname) tts.stop_speech();
}

}  // namespace

void kmain::describe(bq::class_builder<kmain>& b) {
  BQ_FIELD(b, smothzoom);
  BQ_FIELD(b, viweclickon);
  BQ_FIELD(b, curentmaterualname);
  BQ_FIELD(b, clik_for_otherhide);
  BQ_FIELD(b, fadeother_click);
  BQ_FIELD(b, isparentselectfirst);
  BQ_FIELD(b, isparentselect);
  BQ_FIELD(b, parntname);
  BQ_FIELD(b, parntnamestring);
  BQ_FIELD(b, parentchild);
  BQ_FIELD(b, c);
  BQ_FIELD(b, dr_Content);
  BQ_FIELD(b, fadeotheroption);
  BQ_FIELD(b, hideotheroptionchk);
  BQ_FIELD(b, selectedobj);
  BQ_FIELD(b, Select_material);
  BQ_FIELD(b, hide_material);
  BQ_FIELD(b, camera);
  BQ_FIELD(b, conviewd);
  BQ_FIELD(b, cheakAnimationor3d);
  BQ_FIELD(b, objectname);
  BQ_FIELD(b, objectname_formaltyshow);
  BQ_FIELD(b, Brain);
  BQ_FIELD(b, Allparentobject);
  BQ_FIELD(b, kmainObdetail);
  BQ_FIELD(b, Objid);
  BQ_FIELD(b, fade);
  BQ_FIELD(b, rend);
  BQ_FIELD(b, imfotextpanel);
  BQ_FIELD(b, Objtital);
  BQ_FIELD(b, fadeimg);
  BQ_FIELD(b, canvasG);
  BQ_FIELD(b, hideimg);
  BQ_FIELD(b, fadeotheropimg);
  BQ_FIELD(b, hideotheropimg);
  BQ_FIELD(b, isotext);
  BQ_FIELD(b, cp);
  BQ_FIELD(b, Lay);
  BQ_FIELD(b, myColor);
  BQ_FIELD(b, SelectedGroupobj);
  BQ_FIELD(b, audiostring);
  BQ_FIELD(b, thisColor);
  BQ_FIELD(b, colorsele);
  BQ_FIELD(b, colordesele);
  BQ_FIELD(b, fontsele);
  BQ_FIELD(b, fontdesele);
  BQ_FIELD(b, destroyOnFaded);
  BQ_FIELD(b, Maltyselection);
  BQ_FIELD(b, fadeobj_firstclick_parentselect);
  BQ_FIELD(b, fadeeother_firstclick_parentselect);
  BQ_FIELD(b, fadeeother_firstclick_singal);
  BQ_FIELD(b, fadeobj_firstclick_singal);
  BQ_FIELD(b, Languageid);
  BQ_FIELD(b, panel_on_screen);
  BQ_FIELD(b, myScrollRect);
  BQ_FIELD(b, fadeotheroptionchk);
  BQ_FIELD(b, iso_click);
  BQ_FIELD(b, XrayOthers);
  BQ_FIELD(b, xray);
  BQ_FIELD(b, Hide);
  BQ_FIELD(b, Show);
  BQ_FIELD(b, ShowOthers);
  BQ_FIELD(b, HideOthers);
  BQ_FIELD(b, fadereturnparent);
  BQ_FIELD(b, temp);
  BQ_FIELD(b, parentselect_buton);
  BQ_OP(b, setobjdetails);
  BQ_OP(b, refresh);
  BQ_OP(b, refreshsearch);
  BQ_OP(b, refresh_for_search);
  BQ_OP(b, reset);
  BQ_OP(b, inforeset);
  BQ_OP(b, home);
  BQ_OP(b, panel_on_screenin);
  BQ_OP(b, panel_on_screenout);
  BQ_OP(b, Get_panel_on_screen);
  BQ_OP(b, kisoleback);
  BQ_OP(b, setinfomultylanguage);
  BQ_OP(b, hide);
  BQ_OP(b, fadeobj);
  BQ_OP(b, hideother);
  BQ_OP(b, fadeeother);
  BQ_OP(b, kisole);
  BQ_OP(b, isparectselectfun);
  BQ_OP(b, viewclickDeactive);
}

void kmain::start() {
  auto* view = bq::component_on<SmoothOrbitViewchanger12>(owner_scene(), scene_names::close_view);
  // Both lookups in this hook must succeed before the defaults below are written; otherwise the
  // fields keep the values they already have.
  if (!bq::found(view, *this, "start", scene_names::close_view)) return;
  view->onclick();

  auto* panel = bq::component_on<conhide>(owner_scene(), scene_names::info_panel);
  if (!bq::found(panel, *this, "start", scene_names::info_panel)) return;
  // The start hook of conhide clears this flag, so the value that lasts comes from whichever of
  // the two hooks runs later.
  panel->isVertibra = true;
  panel->panlbuths();

  smothzoom = viweclickon = fadeother_click = isparentselectfirst = false;
  clear_first_clicks();
  cheakAnimationor3d = true;
  objectname.clear();
  iso_click = false;
  myColor = colorsele = on_tint;
  fadeotheroption = hideotheroptionchk = true;
  selectedobj = false;
  Languageid = 0;
  isparentselect = panel_on_screen = false;
}

// Selects a part by name in two phases around one index: Objid means the old part until the loop
// below finds the new one. When no part has the name, Objid stays put and the old part is selected
// again.
void kmain::setobjdetails(const std::string& name) {
  // Phase A: the previously selected part (or part 0) gets its own look back.
  if (Objid < 0 || static_cast<std::size_t>(Objid) >= Brain.size()) return;
  // The check above keeps this index in range; with an empty Brain even Objid 0 is turned away.
  auto& previous_object = Brain[static_cast<std::size_t>(Objid)];
  auto* previous = bq::component_on<knowobjects>(previous_object);
  if (!bq::found(previous, *this, "setobjdetails", part_name(previous_object))) return;

  isparentselectfirst = false;
  // A component was found on this object just above, so the reference is not null here.
  auto* previous_view = previous_object->get_component<SmoothOrbitViewchanger>();
  if (!bq::found(previous_view, *this, "setobjdetails", previous_object->name)) return;
  previous_view->moving = false;

  fadeother_click = false;
  if (!bq::found(imfotextpanel, *this, "setobjdetails", "imfotextpanel") ||
      previous->objectinfo.empty())
    return;
  // A placeholder when the name is found, since the loop below replaces it with the new part's
  // text; otherwise the old part's text stays.
  imfotextpanel->text = previous->objectinfo[0];

  fadeotheroption = true;
  auto* xray_others_label = bq::component_on<bq::text_label>(fadeotheropimg);
  if (!bq::found(xray_others_label, *this, "setobjdetails", "fadeotheropimg")) return;
  xray_others_label->font = fontdesele;
  xray_others_label->color = colordesele;

  previous->ACTIVE = true;
  auto* hide_label = bq::component_on<bq::text_label>(hideimg);
  if (!bq::found(hide_label, *this, "setobjdetails", "hideimg")) return;
  // Phase B sets this label to colordesele, so the colour given here lasts only if a check in
  // between ends the call.
  hide_label->color = colorsele;
  hide_label->font = fontdesele;
  previous->ACTIVE = true;

  selectedobj = true;
  if (!bq::found(myScrollRect, *this, "setobjdetails", "myScrollRect")) return;
  myScrollRect->set_vertical_normalized_position(1);

  auto* previous_renderer = bq::component_on<bq::mesh_renderer>(previous_object);
  // Entry 0 of materials is the normal look and entry 1 the faded one, so a part needs both.
  if (!bq::found(previous_renderer, *this, "setobjdetails", previous_object->name) ||
      previous->materials.size() < 2)
    return;
  // Selecting a part covers its look but leaves knmaterial alone, so knmaterial tells which look
  // to put back. A hidden part matches neither branch and its renderer is left as it is.
  if (previous->knmaterial == part_material::faded) {
    previous_renderer->enabled = true;
    previous_renderer->set_shared_material(previous->materials[1]);
  } else if (previous->knmaterial == part_material::normal) {
    previous_renderer->set_material(previous->materials[0]);
  }

  // Phase B: the part of that name.
  objectname = name;
  SelectedGroupobj = 0;
  // Unlike a missing reference, a missing speech controller does not end the
  // selection: the part is still selected and shown, only nothing is said.
  auto* tts = bq::component_on<TTSDemoSceneManager>(canvasG);
  if (tts) speak_selection(*tts, name);
  hide_label->color = colordesele;
  hide_label->font = fontdesele;

  // The loop does not stop at a match, so the last of several equal names wins: matches at 2 and 5
  // leave Objid at 5. Null entries are skipped.
  for (std::size_t i = 0; i < Brain.size(); ++i) {
    if (!Brain[i] || Brain[i]->name != objectname) continue;
    auto* part = bq::component_on<knowobjects>(Brain[i]);
    if (!bq::found(Objtital, *this, "setobjdetails", "Objtital") ||
        !bq::found(part, *this, "setobjdetails", Brain[i]->name) || part->objectinfo.empty())
      return;
    Objtital->text = Brain[i]->name;
    // Moved only after the checks, so a part without details text leaves the old index in place.
    Objid = static_cast<int32_t>(i);
    imfotextpanel->text = part->objectinfo[0];
  }

  auto& chosen_object = Brain[static_cast<std::size_t>(Objid)];
  auto* chosen = bq::component_on<knowobjects>(chosen_object);
  auto* chosen_renderer = bq::component_on<bq::mesh_renderer>(chosen_object);
  if (!bq::found(chosen, *this, "setobjdetails", part_name(chosen_object)) ||
      !bq::found(chosen_renderer, *this, "setobjdetails", part_name(chosen_object)) ||
      chosen->materials.size() < 2)
    return;
  // A hidden part comes back as faded, not normal: its renderer is turned on and knmaterial
  // changes with it, so the next selection restores this part to materials[1].
  if (chosen->knmaterial == part_material::hidden) {
    chosen_renderer->enabled = true;
    chosen_renderer->set_shared_material(chosen->materials[1]);
    chosen->knmaterial = part_material::faded;
  }
  // Laid over whatever look the part has. knmaterial is not changed to match, because phase A of
  // the next call needs to know the look underneath.
  chosen_renderer->set_material(Select_material);

  auto* xray_label = bq::component_on<bq::text_label>(fadeimg);
  if (!bq::found(xray_label, *this, "setobjdetails", "fadeimg")) return;
  // Read after the hidden case above, so a part just brought back counts as faded and lights the
  // X-ray label.
  bool faded = chosen->knmaterial == part_material::faded;
  xray_label->color = faded ? colorsele : colordesele;
  xray_label->font = faded ? fontsele : fontdesele;
  isparentselect = false;
}

// Restores the parts first, then the layers, then the view. A failed reset_model ends the call
// before the other two.
void kmain::refresh() {
  if (!reset_model()) return;
  if (owner_scene().find(scene_names::digestive_system)) {
    auto* layers = bq::component_on<layer_manage>(Lay);
    // Lay is needed only while the digestive system is in the scene; if it is missing then, the
    // view is not changed either.
    if (!bq::found(layers, *this, "refresh", "Lay")) return;
    layers->Update_LAYER();
    layers->Update_LAYER();
  }
  auto* stomach = owner_scene().find(scene_names::stomach_model);
  // The view follows the model present: the close view when the stomach model is found, the whole
  // view otherwise.
  auto* view_object =
      owner_scene().find(stomach ? scene_names::close_view : scene_names::whole_view);
  auto* view = view_object ? view_object->get_component<SmoothOrbitViewchanger12>() : nullptr;
  if (view) view->onclick();
}

// Resets the parts and flags but leaves the layers and the view alone, so nothing here depends on
// the result.
void kmain::refreshsearch() { reset_model(); }

// Does less than reset_model: selectedobj, iso_click, the isotext label and the active state of
// the parts' objects stay as they are, and the command labels get a colour but no font.
void kmain::refresh_for_search() {
  clear_command_state();

  for (auto& o : Brain) {
    auto* part = bq::component_on<knowobjects>(o);
    auto* collider = bq::component_on<bq::mesh_collider>(o);
    auto* renderer = bq::component_on<bq::mesh_renderer>(o);
    // One entry that lacks a component or a material ends the call. The parts before it are
    // already reset, and those after it are untouched.
    if (!bq::found(part, *this, "refresh_for_search", part_name(o)) ||
        !bq::found(collider, *this, "refresh_for_search", part_name(o)) ||
        !bq::found(renderer, *this, "refresh_for_search", part_name(o)) || part->materials.empty())
      return;
    collider->enabled = true;
    renderer->set_material(part->materials[0]);
    part->ACTIVE = true;
    // Must change together with the material, since setobjdetails relies on knmaterial to choose
    // the look it restores.
    part->knmaterial = part_material::normal;
    // This runs inside the part loop, so with an empty Brain the labels keep their colours.
    for (auto* label :
         {bq::component_on<bq::text_label>(fadeimg), bq::component_on<bq::text_label>(hideimg),
          bq::component_on<bq::text_label>(fadeotheropimg),
          bq::component_on<bq::text_label>(hideotheropimg)}) {
      if (!bq::found(label, *this, "refresh_for_search", "the command labels")) return;
      label->color = colordesele;
    }
    isparentselect = false;
  }

  fadeotheroption = true;
  clear_first_clicks();
}

void kmain::reset() {
  auto* label = bq::component_on<bq::text_label>(isotext);
  // The label is checked before anything is written, so without it iso_click keeps its value.
  if (!bq::found(label, *this, "reset", "isotext")) return;
  label->color = colordesele;
  label->font = fontdesele;
  iso_click = false;
}

void kmain::inforeset() {
  // The same helper that conhide::resetinfo uses, applied to this component's own reference; a
  // null one is passed over.
  if (dr_Content) contentinfore::return_to_rest(*dr_Content);
}

void kmain::home() {
  // Either the services or their scenes entry may be null, and then the call does nothing.
  if (auto* scenes = engine().services ? engine().services->scenes : nullptr) scenes->reload();
}

// A flag and not a count: after two calls of this, one panel_on_screenout clears it. The language
// panel writes the same field directly.
void kmain::panel_on_screenin() { panel_on_screen = true; }

void kmain::panel_on_screenout() { panel_on_screen = false; }

bool kmain::Get_panel_on_screen() const { return panel_on_screen; }

// Changes nothing in the scene. It logs the title with the camera's local x joined straight onto
// it, then y, then the orthographic size.
void kmain::kisoleback() {
  auto* title = bq::component_on<bq::text_label>(owner_scene(), scene_names::title_label);
  if (!bq::found(title, *this, "kisoleback", scene_names::title_label) ||
      !bq::found(camera, *this, "kisoleback", "camera"))
    return;
  auto p = camera->transform().local_position();
  bq::log(title->text + bq::format_number(p.x) + " \t" + bq::format_number(p.y) + " " +
          bq::format_number(camera->orthographic_size));
}

void kmain::setinfomultylanguage() {}

// Returns false when a part or the command labels cannot be reset, keeping what was done so far. A
// missing isotext label does not count as a failure, because reset returns nothing.
bool kmain::reset_model() {
  reset();
  clear_command_state();
  selectedobj = false;

  for (auto& o : Brain) {
    auto* part = bq::component_on<knowobjects>(o);
    auto* collider = bq::component_on<bq::mesh_collider>(o);
    auto* renderer = bq::component_on<bq::mesh_renderer>(o);
    if (!bq::found(part, *this, "reset_model", part_name(o)) ||
        !bq::found(collider, *this, "reset_model", part_name(o)) ||
        !bq::found(renderer, *this, "reset_model", part_name(o)) || part->materials.empty())
      return false;
    // The lookups above found components on this object, so it is not null here.
    o->set_active(true);
    collider->enabled = true;
    renderer->set_material(part->materials[0]);
    part->ACTIVE = true;
    part->knmaterial = part_material::normal;
  }

  isparentselect = false;
  // Comes after the parts, so a false result here means the model is already back to normal and
  // only the flags below are left unset.
  if (!command_labels_off()) return false;

  fadeotheroption = true;
  clear_first_clicks();
  return true;
}

// These flags are cleared as one group, by start and by both ways of resetting the parts.
void kmain::clear_first_clicks() {
  fadeobj_firstclick_parentselect = fadeeother_firstclick_parentselect = false;
  fadeeother_firstclick_singal = fadeobj_firstclick_singal = false;
}

// The resting values are not all false: fadeotheroption and hideotheroptionchk rest at true, as
// start leaves them. Objid is not touched, so after objectname is emptied the next setobjdetails
// still treats the last selected part as the previous one.
void kmain::clear_command_state() {
  clear_first_clicks();
  fadeotheroptionchk = false;
  fadeotheroption = hideotheroptionchk = true;
  Languageid = 0;
  isparentselect = false;
  objectname.clear();
}
