#pragma once
// Start-up problems of the host (no message file for the language, no settings file, no machine
// types): always on standard error, and in a message box as well where a person can see one.

#include <string>

class QApplication;

class HostNotice {
public:
    enum class Kind { Warning, Error };

    // realDisplay: message boxes are shown (HostDisplay::IsReal); otherwise standard error only.
    explicit HostNotice(bool realDisplay) : realDisplay_(realDisplay) {}

    // Reports text (UTF-8) under caption; blocks until the box is closed.
    void Show(Kind kind, const std::string& caption, const std::string& text) const;

    bool RealDisplay() const { return realDisplay_; }

    // The process's Qt application, made on first use where a person can see windows; null
    // without a real display. The library uses the same one.
    static QApplication* Application(bool realDisplay);

private:
    bool realDisplay_;
};
