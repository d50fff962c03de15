/*
 * Builds the tables through which content sets the UI components. register_ui_classes hands the
 * registry one describe function per class; given a class_builder, that function names the fields
 * and properties content can set, the operations a binding can call and the component the class
 * needs beside it. Two templates hold what several classes share: describe_graphic for image and
 * text_label, describe_selectable for button, input_field and slider.
 */
#include "platform/content/ui_classes.h"

#include "platform/content/reflection.h"
#include "platform/content/ui_codecs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/leader_line.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/world_anchor.h"

namespace bq {

namespace {

// The UI keeps its tables here so that it stays free of content. Every class
// that lays out or draws needs a rect_transform, which content adds when the
// object's entry does not list one.

void describe_rect_transform(class_builder<rect_transform>& b) {
  b.one_per_object();
  // These properties go through getter and setter pairs, so rect_transform's own code runs on each
  // assignment.
  b.property("anchor_min", &rect_transform::anchor_min, &rect_transform::set_anchor_min);
  b.property("anchor_max", &rect_transform::anchor_max, &rect_transform::set_anchor_max);
  b.property("pivot", &rect_transform::pivot, &rect_transform::set_pivot);
  b.property("size_delta", &rect_transform::size_delta, &rect_transform::set_size_delta);
  b.property("anchored_position", &rect_transform::anchored_position,
             &rect_transform::set_anchored_position);
}

void describe_canvas(class_builder<canvas>& b) {
  b.needs<rect_transform>();
  BQ_FIELD(b, scale_mode);
  BQ_FIELD(b, reference_resolution);
  BQ_FIELD(b, match_width_or_height);
  BQ_FIELD(b, scale_factor);
  BQ_FIELD(b, sort_order);
}

// This table asks for no rect_transform, so a canvas_group alone does not bring one in.
void describe_canvas_group(class_builder<canvas_group>& b) {
  BQ_FIELD(b, alpha);
  BQ_FIELD(b, interactable);
  BQ_FIELD(b, blocks_raycasts);
  BQ_FIELD(b, ignore_parent_groups);
}

// The table has no fields, but it lets content name the class and gets its object a
// rect_transform.
void describe_rect_mask(class_builder<rect_mask>& b) { b.needs<rect_transform>(); }

template <class G>
void describe_graphic(class_builder<G>& b) {
  // The template keyword is required because the type of b depends on G; without it the < after
  // needs would be parsed as less-than.
  b.template needs<rect_transform>();
  BQ_FIELD(b, color);
  BQ_FIELD(b, raycast_target);
}

void describe_image(class_builder<image>& b) {
  describe_graphic(b);
  BQ_FIELD(b, sprite);
  BQ_FIELD(b, type);
  BQ_FIELD(b, preserve_aspect);
  // Listing a method as an operation is what lets a bound_call name it; a method the class table
  // lacks is refused when the binding is read.
  BQ_OP(b, set_native_size);
}

void describe_text_label(class_builder<text_label>& b) {
  describe_graphic(b);
  BQ_FIELD(b, text);
  BQ_FIELD(b, font);
  BQ_FIELD(b, font_size);
  BQ_FIELD(b, alignment);
  BQ_FIELD(b, wrap);
  BQ_FIELD(b, line_spacing);
}

template <class S>
void describe_selectable(class_builder<S>& b) {
  b.template needs<rect_transform>();
  BQ_FIELD(b, interactable);
}

void describe_button(class_builder<button>& b) {
  describe_selectable(b);
  // The content key differs from the member's name, so both are spelled out here.
  b.field("on_click", &button::bindings);
  BQ_OP(b, click);
}

void describe_input_field(class_builder<input_field>& b) {
  describe_selectable(b);
  b.property("text", &input_field::text, &input_field::set_text);
  // Assigning either label runs show_text, so a label that arrives after the text is still brought
  // up to date.
  BQ_FIELD(b, text_component).on_set(&input_field::show_text);
  BQ_FIELD(b, placeholder).on_set(&input_field::show_text);
  BQ_FIELD(b, character_limit);
  BQ_FIELD(b, multi_line);
  BQ_OP(b, activate);
  BQ_OP(b, deactivate);
}

void describe_scroll_view(class_builder<scroll_view>& b) {
  b.needs<rect_transform>();
  BQ_FIELD(b, content);
  BQ_FIELD(b, viewport);
  BQ_FIELD(b, horizontal);
  BQ_FIELD(b, vertical);
  BQ_FIELD(b, inertia);
  BQ_FIELD(b, deceleration_rate);
  b.property("normalized_position", &scroll_view::normalized_position,
             &scroll_view::set_normalized_position);
  BQ_OP(b, set_horizontal_normalized_position);
  BQ_OP(b, set_vertical_normalized_position);
  BQ_OP(b, stop_movement);
}

void describe_slider(class_builder<slider>& b) {
  describe_selectable(b);
  BQ_FIELD(b, fill_rect);
  BQ_FIELD(b, handle_rect);
  BQ_FIELD(b, direction);
  // The limits, the whole-number switch and the value use setters, so slider's own code sees each
  // change.
  b.property("min_value", &slider::min_value, &slider::set_min_value);
  b.property("max_value", &slider::max_value, &slider::set_max_value);
  b.property("whole_numbers", &slider::whole_numbers, &slider::set_whole_numbers);
  b.property("value", &slider::value, &slider::set_value);
}

void describe_world_anchor(class_builder<world_anchor>& b) {
  b.needs<rect_transform>();
  BQ_FIELD(b, target);
  BQ_FIELD(b, offset);
  BQ_FIELD(b, screen_offset);
}

void describe_leader_line(class_builder<leader_line>& b) {
  BQ_FIELD(b, offset);
  BQ_FIELD(b, color);
  BQ_FIELD(b, width);
  BQ_FIELD(b, dot_radius);
}

}  // namespace

// A describe function has no effect until it is listed here: a binding whose component the
// registry cannot find is refused as "not a class content knows".
void register_ui_classes(class_registry& registry) {
  registry.add<rect_transform>(describe_rect_transform);
  registry.add<canvas>(describe_canvas);
  registry.add<canvas_group>(describe_canvas_group);
  registry.add<rect_mask>(describe_rect_mask);
  registry.add<image>(describe_image);
  registry.add<text_label>(describe_text_label);
  registry.add<button>(describe_button);
  registry.add<input_field>(describe_input_field);
  registry.add<scroll_view>(describe_scroll_view);
  registry.add<slider>(describe_slider);
  registry.add<world_anchor>(describe_world_anchor);
  registry.add<leader_line>(describe_leader_line);
}

}  // namespace bq
