#pragma once

#include <span>

// Dialog templates kept as data: the dialog's caption, size, font and style, and its
// controls in tab order. Rectangles are in dialog units (x, y, width, height); texts are
// UTF-8. A line break inside a text is the two characters line feed and carriage return.

enum class ControlKind {
    PushButton,    // plain push button
    DefPushButton, // push button with the default-button style
    Static,        // centred static text
    StaticSunken,  // centred static text with a sunken edge
    EtchedFrame,   // etched frame; its text is not shown
    GroupBox,      // group box with its title
    RadioButton,   // automatic radio button
    CheckBox,      // automatic check box
    Edit,          // edit field with a border
};

// Control styles beyond the kind.
enum ControlStyle : unsigned {
    csNone = 0,
    csTabStop = 1u << 0,  // reached with the Tab key
    csGroup = 1u << 1,    // starts a group (radio buttons up to the next group form one)
    csNumber = 1u << 2,   // edit field taking digits only
    csReadOnly = 1u << 3, // edit field showing its text but taking no typing
    csCentred = 1u << 4,  // edit field with its text centred
};

struct ControlTemplate {
    int Id;
    ControlKind Kind;
    const char* Text;
    int X, Y, Width, Height;
    unsigned Style = csNone;
};

// Dialog styles.
enum DialogStyle : unsigned {
    dsCaption = 1u << 0,    // title bar with the caption
    dsSystemMenu = 1u << 1, // window menu and close box
    dsThinBorder = 1u << 2, // no title bar, a thin border around the client area
};

struct DialogTemplate {
    int Id;
    const char* Caption;
    int Width, Height; // client area in dialog units
    int X, Y;          // position relative to the owner's client area, in dialog units
    const char* FontFace;
    int PointSize;
    unsigned Style;
    std::span<const ControlTemplate> Controls;
};

// The template with this id, or nullptr.
const DialogTemplate* FindDialogTemplate(int id);
