/*
 * Adds the view component types to the class registry that the caller passes in, one add call per
 * type.
 */
#include "views/views_classes.h"

#include "platform/content/reflection.h"
#include "views/Animation_scr.h"
#include "views/Malefemale.h"
#include "views/Malefemalescript.h"
#include "views/SCRIPTQUID.h"
#include "views/Script_qVertibraiclick.h"
#include "views/Script_vertibra.h"
#include "views/View_select.h"
#include "views/Viewscene_Script.h"
#include "views/animationpanel.h"
#include "views/animationsnd3dobj.h"
#include "views/cavitiman.h"
#include "views/cavityclick.h"
#include "views/helpimgauto.h"
#include "views/helpscript.h"
#include "views/infocloseanimation.h"
#include "views/male_femaleLavel.h"
#include "views/male_femaleorg_icon.h"
#include "views/scriptVertibraMain.h"
#include "views/script_teeth_cutmain.h"
#include "views/teethclick.h"
#include "views/viewscript.h"

// Types are passed as template arguments, so a misspelt name stops the build instead of failing at
// run time. A new view component needs its header included above and its own line here.
void register_views_classes(bq::class_registry& registry) {
  registry.add<Animation_scr>();
  registry.add<animationpanel>();
  registry.add<animationsnd3dobj>();
  registry.add<helpscript>();
  registry.add<helpimgauto>();
  registry.add<infocloseanimation>();
  registry.add<cavitiman>();
  registry.add<cavityclick>();
  // Goes with teethclick below, which ignores a press when it finds no script_teeth_cutmain on the
  // teeth holder.
  registry.add<script_teeth_cutmain>();
  registry.add<teethclick>();
  registry.add<scriptVertibraMain>();
  registry.add<Script_qVertibraiclick>();
  registry.add<SCRIPTQUID>();
  registry.add<Script_vertibra>();
  registry.add<Malefemalescript>();
  registry.add<male_femaleLavel>();
  registry.add<Malefemale>();
  registry.add<male_femaleorg_icon>();
  registry.add<Viewscene_Script>();
  // viewscript looks this type up to run in_Anim() and out_Anim(); without one it cannot move the
  // panel.
  registry.add<View_select>();
  registry.add<viewscript>();
}
