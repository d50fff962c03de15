// Steps the region, teeth and vertebra explorers share: the tests a press
// must pass, writing the details labels and painting a part. Each returns
// false when the object or component it needs is missing, so that the
// operation can end at that step.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "model/scene_names.h"
#include "platform/input/input_state.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/engine_context.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/services/services.h"
#include "platform/services/speech.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_event_system.h"

namespace explorer_steps {

using bq::component_on;

// The ray from "Main Camera" through the pointer hits a collider.
inline bool pointer_ray_hits(const bq::component& c) {
  auto* input = c.engine().input;
  auto* physics = c.engine().physics;
  auto* cam = component_on<bq::camera>(c.owner_scene(), scene_names::main_camera);
  return input && physics && cam &&
         physics->raycast(cam->screen_point_to_ray(input->pointer_position));
}

inline bool pointer_over_ui(const bq::component& c) {
  auto* ui = c.engine().ui;
  auto* input = c.engine().input;
  return ui && input && ui->is_point_over_ui(input->pointer_position);
}

inline bq::speech* speech_of(const bq::component& c) {
  auto* services = c.engine().services;
  return services ? services->speech : nullptr;
}

// Cuts off what is being said and says the text instead.
inline void say(const bq::component& c, const std::string& text) {
  if (auto* voice = speech_of(c)) {
    voice->stop();
    voice->speak(text);
  }
}

inline bool set_label(const bq::scene& s, std::string_view name, const std::string& text) {
  auto* label = component_on<bq::text_label>(s, name);
  if (label) label->text = text;
  return label != nullptr;
}

// Gives the part's renderer the material as its own look, as a selection does.
inline bool paint(bq::scene_object& part, std::shared_ptr<bq::material> m) {
  auto* renderer = part.get_component<bq::mesh_renderer>();
  if (renderer) renderer->set_material(std::move(m));
  return renderer != nullptr;
}

// Shows the part again with the look it shares with others of its set.
inline bool restore(bq::scene_object* part, bq::ref<bq::mesh_renderer>& rend,
                    std::shared_ptr<bq::material> m) {
  rend = part ? part->get_component<bq::mesh_renderer>() : nullptr;
  if (!rend) return false;
  rend->enabled = true;
  rend->set_shared_material(std::move(m));
  return true;
}

}  // namespace explorer_steps
