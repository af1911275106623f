// The description panel's geometry: the preview picture on top, the "Name:"
// field below it and the "Description" text filling the rest of the panel.
#pragma once

namespace zarvenna {

struct PreviewPanelInput {
  int panel_width = 0;
  int panel_height = 0;
  int margin = 8;              // the preview's left margin, kept on both sides
  int image_top = 8;
  int picture_width = 0;       // the picture shown; 0 when none
  int picture_height = 0;
  int name_field_height = 21;
  int min_description_height = 60;
  int path_field_height = 0;   // the original path field under the description
};

struct PreviewPanelLayout {
  int image_left = 0, image_top = 0, image_width = 0, image_height = 0;
  int name_field_top = 0;
  int name_label_top = 0;       // "Name:" and "Description" labels
  int description_top = 0;
  int description_height = 0;
  int path_field_top = 0;
};

// A picture wider than high takes the panel's width less both margins and its
// height follows; otherwise its height takes the space above the name field and
// its width follows. Either way the picture is shrunk so that the description
// keeps at least its minimum height. The name field sits 10 pixels below the
// picture, its label 5 pixels below the field's top, the description 2 pixels
// below the field, reaching to 10 pixels above the panel's bottom, or 2 pixels
// above the original path field when there is one, which then takes that place.
PreviewPanelLayout LayoutPreview(const PreviewPanelInput& input);

}  // namespace zarvenna
