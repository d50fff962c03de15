// The scene controller on "Game": the list of every part, which part is
// selected, the details panel's title and description, the label styles of the
// command buttons, and the resets that bring the model back to normal.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/color.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"
#include "platform/ui/font.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_label.h"

namespace bq {
template <class T>
class class_builder;
}

class kmain : public bq::component {
  BQ_COMPONENT(kmain)
 public:
  static void describe(bq::class_builder<kmain>& b);

  bool smothzoom = false;
  bool viweclickon = false;
  std::string curentmaterualname;
  bool clik_for_otherhide = false;
  bool fadeother_click = false;
  bool isparentselectfirst = false;
  bool isparentselect = false;
  bq::ref<bq::text_label> parntname;
  std::string parntnamestring;
  std::vector<bq::ref<bq::scene_object>> parentchild;
  bq::ref<bq::scene_object> c;
  bq::ref<bq::scene_object> dr_Content;
  bool fadeotheroption = false;
  bool hideotheroptionchk = false;
  bool selectedobj = false;
  std::shared_ptr<bq::material> Select_material;
  std::shared_ptr<bq::material> hide_material;
  bq::ref<bq::camera> camera;
  bool conviewd = false;
  bool cheakAnimationor3d = false;
  std::string objectname;
  std::string objectname_formaltyshow;
  std::vector<bq::ref<bq::scene_object>> Brain;
  std::vector<bq::ref<bq::scene_object>> Allparentobject;
  std::string kmainObdetail;
  int32_t Objid = 0;
  std::shared_ptr<bq::material> fade;
  bq::ref<bq::mesh_renderer> rend;
  bq::ref<bq::text_label> imfotextpanel;
  bq::ref<bq::text_label> Objtital;
  bq::ref<bq::scene_object> fadeimg;
  bq::ref<bq::scene_object> canvasG;
  bq::ref<bq::scene_object> hideimg;
  bq::ref<bq::scene_object> fadeotheropimg;
  bq::ref<bq::scene_object> hideotheropimg;
  bq::ref<bq::scene_object> isotext;
  bq::ref<bq::scene_object> cp;
  bq::ref<bq::scene_object> Lay;
  bq::color myColor;
  int32_t SelectedGroupobj = 0;
  bq::ref<bq::text_label> audiostring;
  bq::color thisColor;
  bq::color colorsele;
  bq::color colordesele;
  std::shared_ptr<const bq::font> fontsele;
  std::shared_ptr<const bq::font> fontdesele;
  bool destroyOnFaded = true;
  bool Maltyselection = false;
  bool fadeobj_firstclick_parentselect = false;
  bool fadeeother_firstclick_parentselect = false;
  bool fadeeother_firstclick_singal = false;
  bool fadeobj_firstclick_singal = false;
  int32_t Languageid = 0;
  bool panel_on_screen = false;
  bq::ref<bq::scroll_view> myScrollRect;
  bool fadeotheroptionchk = true;
  bool iso_click = false;
  std::string XrayOthers;
  std::string xray;
  std::string Hide;
  std::string Show;
  std::string ShowOthers;
  std::string HideOthers;
  bool fadereturnparent = false;
  std::vector<int32_t> temp;
  bool parentselect_buton = false;

  void start();
  void setobjdetails(const std::string& name);
  void refresh();
  void refreshsearch();
  void refresh_for_search();
  void reset();
  void inforeset();
  void home();
  void panel_on_screenin();
  void panel_on_screenout();
  bool Get_panel_on_screen() const;
  void kisoleback();
  void setinfomultylanguage();

  // The commands of the details panel, on the selected part (Brain[Objid]).
  void hide();
  void fadeobj();
  void hideother();
  void fadeeother();
  void kisole();
  void isparectselectfun();
  void viewclickDeactive();

 private:
  // Steps the resets share; false when a missing part or label ended them.
  bool reset_model();
  void clear_first_clicks();
  // The command flags, the language index and the selected name as every reset leaves them.
  void clear_command_state();
  // The command steps below return false when a missing object ended them.
  bool command_labels_off();
  bool style_label(const bq::ref<bq::scene_object>& label, bool on);
  bool switch_to_normal(bq::scene_object& p);
  bool switch_to_hidden(bq::scene_object& p);
  // The name a stop on a part of Brain is noted under: the part's, or "Brain" for an empty slot.
  static std::string_view part_name(const bq::ref<bq::scene_object>& p);
  bool isolate_group();
};
