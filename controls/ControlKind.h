#pragma once
// The kinds of control a dialog template can hold, and the widget each one becomes.

#include <cstdint>

enum class ControlKind : std::uint8_t {
    Label,           // static text (QLabel); before a field it is the field's label
    Picture,         // static image of the image library (QLabel with a pixmap)
    Line,            // etched horizontal line (QFrame)
    GroupBox,        // titled frame (QGroupBox); a container
    Panel,           // invisible container that arranges its rows (QWidget)
    PageArea,        // frame that holds pages (QFrame); a container
    Edit,            // single-line edit (QLineEdit)
    MultiLineEdit,   // multi-line edit (QPlainTextEdit)
    EditAscii,       // character and pattern field (WEditAscii)
    SpinValue,       // arrows of the edit in the row before (WSpinValue)
    CheckBox,        // plain check box (QCheckBox)
    AutoCheckBox,    // check box with key binding and hover help (WAutoCheckbox)
    RadioButton,     // (QRadioButton); consecutive ones form a group
    PushButton,      // (WPushButton)
    IconButton,      // image button with a tooltip (WIconButton)
    ComboList,       // drop-down list (QComboBox)
    ComboEdit,       // drop-down with an edit field (editable QComboBox)
    ListView,        // report list with column titles (QTreeWidget)
    TreeView,        // tree (QTreeWidget without titles)
    Slider,          // horizontal slider (QSlider)
    ColorSwatch,     // colour button (WColorSwatch)
    PathField,       // path display that shortens long paths (WPathField)
    GradientCaption, // caption line (CGradientStatic)
};

inline constexpr int kControlKindCount = static_cast<int>(ControlKind::GradientCaption) + 1;
