#pragma once
// A check box that can be bound to a Yes/No key of a settings document and that asks for its
// help text when the mouse rests on it: after the hover delay it emits hoverHelp with its
// identifier, and the page shows the help text it keeps for that identifier.

#include <QCheckBox>
#include <QPoint>
#include <QTimer>

#include <string>

class IniFile;

class WAutoCheckbox : public QCheckBox {
    Q_OBJECT
public:
    static constexpr std::size_t kMaxKey = 32;

    explicit WAutoCheckbox(QWidget* parent = nullptr);

    // Reads key of the document's current section (writing the default when it is missing),
    // shows it and keeps key and document for Store. Returns the value read.
    bool Bind(IniFile& document, const char* key, bool defaultValue);
    // Writes the state to the bound key (nothing when unbound) and returns it.
    bool Store();

    void SetHoverDelay(int milliseconds);
    int HoverDelay() const { return hoverTimer_.interval(); }

signals:
    void hoverHelp(int controlId, QPoint globalPos);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void RequestHelp();

    QTimer hoverTimer_;
    IniFile* document_ = nullptr;
    std::string key_;
};
