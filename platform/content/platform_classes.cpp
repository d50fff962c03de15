/*
 * Tells content which members of the camera, mesh renderer and mesh collider a scene file may set.
 * Each describe function fills a class_builder, which the registry runs at once when
 * register_platform_classes adds the class. The mesh_slot codec stands above the tables because a
 * specialization must be declared before a field of that type instantiates it.
 */
#include "platform/content/platform_classes.h"

#include "platform/content/animator_classes.h"
#include "platform/content/reflection.h"
#include "platform/content/ui_classes.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

namespace bq {

// Mesh fields read and write as the shared mesh their slot holds.
template <>
struct field_codec<mesh_slot> {
  static std::string read(const nlohmann::json& j, mesh_slot& out, resolve_context& ctx) {
    mesh_slot::pointer m = out;
    auto error = field_codec<mesh_slot::pointer>::read(j, m, ctx);
    // The slot is assigned only after a successful read, so a bad value leaves the mesh it held.
    if (error.empty()) out = std::move(m);
    return error;
  }
  static nlohmann::json write(const mesh_slot& v) {
    return field_codec<mesh_slot::pointer>::write(v);
  }
};

// The engine classes keep their tables here so render and physics stay free of content.
static void describe_camera(class_builder<camera>& b) {
  BQ_FIELD(b, orthographic);
  BQ_FIELD(b, orthographic_size);
  BQ_FIELD(b, field_of_view);
  BQ_FIELD(b, near_clip);
  BQ_FIELD(b, far_clip);
  BQ_FIELD(b, depth);
  BQ_FIELD(b, background_color);
  BQ_FIELD(b, clear_background);
}

static void describe_mesh_renderer(class_builder<mesh_renderer>& b) {
  BQ_FIELD(b, mesh);
  // The key differs from the member names, so BQ_FIELD, which derives the key from the member,
  // cannot declare it.
  b.property("material", &mesh_renderer::shared_material, &mesh_renderer::set_shared_material);
}

static void describe_mesh_collider(class_builder<mesh_collider>& b) { BQ_FIELD(b, shared_mesh); }

void register_platform_classes(class_registry& registry) {
  registry.add<camera>(describe_camera);
  registry.add<mesh_renderer>(describe_mesh_renderer);
  registry.add<mesh_collider>(describe_mesh_collider);
  register_ui_classes(registry);
  registry.add<animator>(describe_animator);
}

}  // namespace bq
