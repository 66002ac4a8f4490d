#pragma once
// Message boxes for code that has no user interface of its own. The user interface
// installs a handler that shows a real box; until then the text goes to standard error.

class MessageBoxHook {
public:
    // Styles of the boxes the library shows (task-modal, with the named icon).
    static constexpr unsigned kStop = 0x2010;        // refusals and errors, caption text 322
    static constexpr unsigned kQuestion = 0x2024;    // yes/no questions, caption text 324
    // A question whose Yes discards or removes something: No is the default button.
    static constexpr unsigned kDestructiveQuestion = kQuestion | 0x100;
    static constexpr unsigned kExclamation = 0x2030; // the restart notice, caption text 324

    // Shows text with caption in a box of the given style and returns the button chosen.
    using Handler = int (*)(const char* text, const char* caption, unsigned style);

    // Installs handler (null: back to standard error) and returns the one it replaces.
    static Handler Install(Handler handler);
    static int Show(const char* text, const char* caption, unsigned style);
};
