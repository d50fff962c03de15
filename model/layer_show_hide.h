// A layer button of the layer menu: one body system as up to 18 groups, each
// named by the scene object that carries its childActive member list. A press
// switches the whole system off or on again; the layer menu's refresher tells
// from the members' states whether the system counts as on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"

namespace bq {
template <class T>
class class_builder;
}

class layer_show_hide : public bq::component {
  BQ_COMPONENT(layer_show_hide)
 public:
  static void describe(bq::class_builder<layer_show_hide>& b);

  // Group 1 is always used; groups 2 to 18 when their flag is set.
  std::string objname1;
  bool onjname_2_ = false;
  std::string objname2;
  bool onjname_3_ = false;
  std::string objname3;
  bool onjname_4_ = false;
  std::string objname4;
  bool onjname_5_ = false;
  std::string objname5;
  bool onjname_6_ = false;
  std::string objname6;
  bool onjname_7_ = false;
  std::string objname7;
  bool onjname_8_ = false;
  std::string objname8;
  bool onjname_9_ = false;
  std::string objname9;
  bool onjname_10_ = false;
  std::string objname10;
  bool onjname_11_ = false;
  std::string objname11;
  bool onjname_12_ = false;
  std::string objname12;
  bool onjname_13_ = false;
  std::string objname13;
  bool onjname_14_ = false;
  std::string objname14;
  bool onjname_15_ = false;
  std::string objname15;
  bool onjname_16_ = false;
  std::string objname16;
  bool onjname_17_ = false;
  std::string objname17;
  bool onjname_18_ = false;
  std::string objname18;
  // The layer is on, as last computed by fstatus_(); the toggle's direction.
  bool status = false;
  std::shared_ptr<bq::material> hide_material;
  std::vector<bq::ref<bq::scene_object>> parentchild;
  bq::ref<bq::mesh_renderer> rend;
  bool selected = false;

  void onclick();
  bool fstatus_();

 private:
  enum class purpose { toggle, status };
  // The names of the groups in use, in order 1 to 18; the two purposes differ
  // only in which groups they guard.
  std::vector<std::string> used_groups(purpose p) const;
};
