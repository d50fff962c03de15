/*
 * Toggles between the whole digestive model and one cross section, with disestive_off telling
 * which of the two a press finds. setvalues() picks the section beforehand by storing
 * material_nom, which then indexes both the section objects and their icons. A press towards a
 * section closes the whole model, names the region to the touch router and shows the icon of the
 * way back. The return runs through back_to_whole_model() and keeps material_nom, so the next
 * press opens the same section again.
 */
#include "views/SCRIPTQUID.h"

#include <iterator>

#include "model/conhide.h"
#include "model/kmain.h"
#include "model/scene_names.h"
#include "navigation/touchman.h"
#include "platform/content/reflection.h"
#include "platform/content/ui_codecs.h"
#include "platform/core/log.h"
#include "platform/scene/lookup_trace.h"
#include "views/explorer_steps.h"

using bq::component_on;

namespace {

// The region scene object each of the first five cross sections shows.
const char* const region_names[] = {"Colon", "Liver Cut", "Pencrease", "Stomach cut", "Villi"};
// The last index of both lists, one past the five named regions.
constexpr std::size_t whole_system = 5;

}  // namespace

void SCRIPTQUID::describe(bq::class_builder<SCRIPTQUID>& b) {
  BQ_FIELD(b, materials_FOR_SCENCE);
  BQ_FIELD(b, CUTS_GAMAMEOBJECT);
  BQ_FIELD(b, disestive_off);
  BQ_FIELD(b, showvertibra);
  BQ_FIELD(b, parant);
  BQ_FIELD(b, material_nom);
  BQ_FIELD(b, infopan);
  BQ_FIELD(b, img);
  BQ_OP(b, desestive);
  BQ_OP(b, disestive);
  BQ_OP(b, start);
}

void SCRIPTQUID::on_pointer_down() {
  // Presses are ignored until start() has set this flag.
  if (!showvertibra) return;
  auto& s = owner_scene();
  if (disestive_off) {
    if (parant) parant->set_active(true);
    // This also clears disestive_off, before its own lookups, so the next press heads for a
    // section even if the return stopped halfway.
    if (!back_to_whole_model()) return;
    auto* game = component_on<kmain>(s, scene_names::game);
    if (!bq::found(game, *this, "on_pointer_down", scene_names::game)) return;
    game->refresh();
    if (auto* panel = component_on<conhide>(infopan)) panel->panlbuth();
    return;
  }

  // Showing no section would hide the whole model and leave the view blank.
  if (!section_chosen()) {
    bq::log("cross section: no section chosen yet");
    return;
  }
  auto* panel = component_on<conhide>(infopan);
  if (!bq::found(panel, *this, "on_pointer_down", "infopan")) return;
  panel->panlbuths();
  auto* router = component_on<touchman>(s, scene_names::camera_system);
  if (!bq::found(router, *this, "on_pointer_down", scene_names::camera_system)) return;
  // Index 5 passes section_chosen() with full lists but has no region name, so the router's cut is
  // then left as it was.
  if (material_nom >= 0 && material_nom < int32_t(std::size(region_names)))
    router->cut = region_names[material_nom];
  // With material_nom 2 only entry 2 ends up active; empty entries are skipped.
  for (std::size_t i = 0; i < CUTS_GAMAMEOBJECT.size(); ++i)
    if (CUTS_GAMAMEOBJECT[i]) CUTS_GAMAMEOBJECT[i]->set_active(int32_t(i) == material_nom);
  disestive_off = true;
  if (parant) parant->set_active(false);
  show_icon(whole_system);
  auto* game = component_on<kmain>(s, scene_names::game);
  if (!bq::found(game, *this, "on_pointer_down", scene_names::game)) return;
  game->selectedobj = false;
  explorer_steps::set_label(s, scene_names::cross_section_label, "Digestive");
}

bool SCRIPTQUID::section_chosen() const {
  // The sign is tested first because a negative number cast to size_t would become huge. Both
  // lists must cover the index, or a section could open without an icon to return to.
  return material_nom >= 0 && std::size_t(material_nom) < CUTS_GAMAMEOBJECT.size() &&
         std::size_t(material_nom) < materials_FOR_SCENCE.size();
}

void SCRIPTQUID::desestive() { back_to_whole_model(); }

bool SCRIPTQUID::back_to_whole_model() {
  disestive();
  auto& s = owner_scene();
  auto* game = component_on<kmain>(s, scene_names::game);
  if (!bq::found(game, *this, "back_to_whole_model", scene_names::game)) return false;
  game->selectedobj = true;
  auto* details = component_on<conhide>(s, scene_names::info_panel);
  if (!bq::found(details, *this, "back_to_whole_model", scene_names::info_panel)) return false;
  if (details->conview) details->hidek();
  return explorer_steps::set_label(s, scene_names::cross_section_label, "Cross Section");
}

void SCRIPTQUID::disestive() {
  show_whole_system();
  disestive_off = false;
  // The icon goes back to the chosen section, ready for the next press; the 8 from start() lies
  // past a six-entry list and leaves the icon alone.
  if (material_nom >= 0) show_icon(std::size_t(material_nom));
}

void SCRIPTQUID::start() {
  showvertibra = true;
  // Outside the six sections, so a press only logs until setvalues() has chosen one.
  material_nom = 8;
}

void SCRIPTQUID::setvalues(const std::string& s, int material_no) {
  auto& scene = owner_scene();
  if (!explorer_steps::set_label(scene, scene_names::cross_section_label, s)) return;
  auto* button = component_on<bq::image>(scene, scene_names::vertebra_button);
  if (!bq::found(button, *this, "setvalues", scene_names::vertebra_button)) return;
  // The icon follows the number passed in, while the section below follows the name where it is
  // known. A number outside the list keeps the present icon.
  if (material_no >= 0 && std::size_t(material_no) < materials_FOR_SCENCE.size())
    button->sprite = materials_FOR_SCENCE[std::size_t(material_no)];
  // Kept only for names not listed below. For example, "Liver" with 7 stores 1, while an unknown
  // name with 7 stores 7, which section_chosen() refuses if the lists hold six entries. Names must
  // match exactly, including the full stop in "Pancreas." and "Stomach.".
  material_nom = material_no;
  if (s == "GallBladder" || s == "Pancreas.")
    material_nom = 2;
  else if (s == "Large Intestine")
    material_nom = 0;
  else if (s == "Liver")
    material_nom = 1;
  else if (s == "Villi")
    material_nom = 4;
  else if (s == "Stomach.")
    material_nom = 3;
}

void SCRIPTQUID::show_whole_system() {
  for (auto& cut : CUTS_GAMAMEOBJECT)
    if (cut) cut->set_active(false);
  // A list of five entries or fewer has no whole system, and then all cuts stay hidden.
  if (CUTS_GAMAMEOBJECT.size() > whole_system && CUTS_GAMAMEOBJECT[whole_system])
    CUTS_GAMAMEOBJECT[whole_system]->set_active(true);
}

// An index past the icon list keeps the icon that shows.
void SCRIPTQUID::show_icon(std::size_t index) {
  if (img && index < materials_FOR_SCENCE.size()) img->sprite = materials_FOR_SCENCE[index];
}
