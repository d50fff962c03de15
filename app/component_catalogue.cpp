// The list of every component class content can name. Each subsystem folder
// adds its classes here as they are written.
#include "app/component_catalogue.h"

#include "demo/panel_toggle.h"
#include "demo/tap_counter.h"
#include "demo/text_mirror.h"
#include "language/languag_btnClick.h"
#include "language/language_seting.h"
#include "language/maltylanguage.h"
#include "language/textsisefixinfo.h"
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
#include "navigation/SmoothOrbitCam.h"
#include "navigation/SmoothOrbitViewchanger.h"
#include "navigation/SmoothOrbitViewchanger12.h"
#include "navigation/touchman.h"
#include "navigation/transrorm_animation.h"
#include "platform/content/platform_classes.h"
#include "platform/content/reflection.h"
#include "search/bo.h"
#include "search/butonclick.h"
#include "search/search_.h"
#include "speech/AudioInfo.h"
#include "speech/TTSDemoSceneManager.h"
#include "speech/TTSDemoSceneManagerinfo.h"
#include "speech/audio.h"
#include "speech/tts_forscroll.h"
#include "views/Animation_scr.h"
#include "views/SCRIPTQUID.h"
#include "views/Script_qVertibraiclick.h"
#include "views/Script_vertibra.h"
#include "views/cavitiman.h"
#include "views/cavityclick.h"
#include "views/scriptVertibraMain.h"
#include "views/script_teeth_cutmain.h"
#include "views/teethclick.h"

namespace bq {

// Fills the caller's registry and keeps nothing itself. main calls it once, before either the
// viewer or the headless run starts, and both then receive the filled registry as a const
// reference. The scenario runner looks component names up in it, so a class without a line here
// cannot be reached by a script: component_of ends the script with an error even when the object
// carries such a component.
void register_all_components(class_registry& registry) {
  // The platform's classes come from their own function, which keeps that list apart from the
  // application's classes below.
  register_platform_classes(registry);
  // The type is the only thing handed to add, as a template argument, so a new class needs both
  // its header included above and a line here.
  registry.add<tap_counter>();
  registry.add<panel_toggle>();
  registry.add<text_mirror>();
  registry.add<knowobjects>();
  // This entry is what lets a script step with "component": "kmain" find the class description
  // whose fields and operations it uses.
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
  registry.add<Animation_scr>();
  registry.add<SmoothOrbitCam>();
  registry.add<touchman>();
  // This class and the one on the next line are separate types despite the similar names, so one
  // entry does not cover the other.
  registry.add<SmoothOrbitViewchanger>();
  registry.add<SmoothOrbitViewchanger12>();
  registry.add<transrorm_animation>();
  registry.add<cavitiman>();
  registry.add<cavityclick>();
  registry.add<script_teeth_cutmain>();
  registry.add<teethclick>();
  registry.add<scriptVertibraMain>();
  registry.add<Script_qVertibraiclick>();
  registry.add<SCRIPTQUID>();
  registry.add<Script_vertibra>();
  registry.add<TTSDemoSceneManager>();
  registry.add<TTSDemoSceneManagerinfo>();
  registry.add<tts_forscroll>();
  registry.add<audio>();
  registry.add<AudioInfo>();
  registry.add<maltylanguage>();
  registry.add<languag_btnClick>();
  registry.add<language_seting>();
  registry.add<textsisefixinfo>();
  registry.add<search_>();
  registry.add<bo>();
  registry.add<butonclick>();
}

}  // namespace bq
