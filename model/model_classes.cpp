/*
 * Names the model component types to the class registry that the caller passes in, and keeps no
 * state of its own. The template argument carries the type, so registering a further component
 * here takes both its header among the includes and an add line.
 */
#include "model/model_classes.h"

#include "model/Label_script.h"
#include "model/background.h"
#include "model/body_stature.h"
#include "model/childActive.h"
#include "model/conhide.h"
#include "model/contentinfore.h"
#include "model/kmain.h"
#include "model/knowobjects.h"
#include "model/layer_manage.h"
#include "model/layer_show_hide.h"
#include "model/layermenu_script.h"
#include "model/viewpanhide.h"
#include "platform/content/reflection.h"

void register_model_classes(bq::class_registry& registry) {
  registry.add<knowobjects>();
  registry.add<kmain>();
  registry.add<conhide>();
  registry.add<viewpanhide>();
  registry.add<layermenu_script>();
  registry.add<background>();
  registry.add<body_stature>();
  registry.add<Label_script>();
  registry.add<contentinfore>();
  registry.add<childActive>();
  registry.add<layer_show_hide>();
  registry.add<layer_manage>();
}
