// The scene objects the components find by their exact names: the viewer's
// contract with the content. A scene that names one of these differently makes
// the operations that look for it stop at that step.
#pragma once

namespace scene_names {

// The central objects of a model scene.
inline constexpr char game[] = "Game";                   // the scene controller kmain
inline constexpr char camera_system[] = "CameraSystem";  // the orbit camera and the touch router
inline constexpr char main_camera[] = "Main Camera";     // the rendering camera, below the rig
inline constexpr char canvas[] = "Canvas";  // speech, language, search toggle, panel switches
inline constexpr char info_panel[] = "infopananimation";
inline constexpr char side_menu[] = "SideMenuInOut";
inline constexpr char layer_side_menu[] = "layerSideMenuInOut";
inline constexpr char layer_menu[] = "Layer menu";

// The details panel's labels and icons.
inline constexpr char title_label[] = "Objectname";
inline constexpr char description_label[] = "Content";
inline constexpr char parent_name_label[] = "panentnametxt";
inline constexpr char cross_section_label[] = "Cross Section Text";
inline constexpr char description_audio_icon[] = "Audioicon";
inline constexpr char name_audio_icon[] = "audio_obj";
inline constexpr char vertebra_button[] = "Buttonvertibra";

// Objects whose presence tells which scene or which panel is showing.
inline constexpr char app_marker[] = "Myapp";
inline constexpr char digestive_system[] = "Digestive System";
inline constexpr char stomach_model[] = "Stomach_";
inline constexpr char breast_group[] = "Breast";
inline constexpr char female_muscle_group[] = "Female Muslce_Ok";
inline constexpr char animation_panel[] = "animation_Panel";
inline constexpr char help_panel[] = "helppanel";
inline constexpr char search_panel[] = "Search";
inline constexpr char drawing_panel[] = "drawingpanel";
inline constexpr char white_label[] = "whiteLabel";
inline constexpr char language_panel[] = "language_BG";
inline constexpr char popup_menu[] = "popup menu";
inline constexpr char views_panel[] = "Views_select";  // the digestive scene's view panel
inline constexpr char body_label[] = "Skeleton_img_";  // the body choice's label

// Views, pivots and holders.
inline constexpr char whole_view[] = "G_isolet";
inline constexpr char close_view[] = "G_isolet (1)";
inline constexpr char view_pivot[] = "transform_skeletontarget";
inline constexpr char muscle_layer_button[] = "Brainl_img_ (1)";
inline constexpr char teeth_cut[] = "TEETH_CUT";

// The body choice and the groups its layer buttons act on for each body. The
// male urinary root has a space before its full stop; the female roots end in one.
inline constexpr char body_choice[] = "MF";
inline constexpr char male_reproductive_group[] = "Reproductive System";
inline constexpr char female_reproductive_group[] = "Reproductive System.";
inline constexpr char male_urinary_group[] = "Urinary System .";
inline constexpr char female_urinary_group[] = "Urinary System.";

// The brain parts the half-brain views hide.
inline constexpr char left_brain[] = "Leftbrain";
inline constexpr char left_cerebellum[] = "Left cerebellum";
inline constexpr char right_brain[] = "Rightbrain";

}  // namespace scene_names
