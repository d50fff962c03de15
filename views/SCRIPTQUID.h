// The cross-section toggle of the digestive scene, a pressable object rather
// than a UI button: one press swaps the whole digestive model for the chosen
// cross section and routes taps to that region, the next brings the model back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"

namespace bq {
template <class T>
class class_builder;
}

class SCRIPTQUID : public bq::component {
  BQ_COMPONENT(SCRIPTQUID)
 public:
  static void describe(bq::class_builder<SCRIPTQUID>& b);

  // Indexed like CUTS_GAMAMEOBJECT; 5 is the whole digestive model's icon.
  std::vector<std::shared_ptr<const bq::sprite>> materials_FOR_SCENCE;
  // 0 colon, 1 liver, 2 pancreas, 3 stomach, 4 villi, 5 the whole system.
  std::vector<bq::ref<bq::scene_object>> CUTS_GAMAMEOBJECT;
  bool disestive_off = false;
  bool showvertibra = false;
  bq::ref<bq::scene_object> parant;
  int32_t material_nom = 0;
  bq::ref<bq::scene_object> infopan;
  bq::ref<bq::image> img;

  void on_pointer_down();
  void desestive();
  void disestive();
  // Chooses the cross section by the organ's name.
  void setvalues(const std::string& s, int material_no);

 private:
  // Content binds this to a button; it is private so that the engine does not
  // take it for the start hook and run it when the scene starts.
  void start();

  // The return to the whole model that a press and desestive() share; false
  // when a missing object ended it.
  bool back_to_whole_model();
  // material_nom indexes both the sections and their icons.
  bool section_chosen() const;
  void show_whole_system();
  void show_icon(std::size_t index);
};
