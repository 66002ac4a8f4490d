#pragma once
// Find: a search field above the page tree (Ctrl+F). Typing filters the captions, group titles,
// list items and help texts of every page in the tree, in the current language, without regard
// to case or accents; the results (page and setting) take the tree's place while there is text.
// Choosing one shows its page (machine-type pages for the current type) and puts the focus on
// its control with a short highlight. The entries of a list that are settings of their own are
// found by what the list calls them; choosing one selects it.

#include <QObject>
#include <QString>

#include <string>
#include <vector>

class DEditorSetupMain;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class WEditorConfigBase;

class SetupFind : public QObject {
    Q_OBJECT
public:
    struct Hit {
        std::string pageClass;
        int control = 0; // 0: the page itself
        QString shown;   // "page › setting"
        int entry = -1;  // an entry of a list whose entries are settings (selected when chosen)
    };

    // Puts the field and the result list above the window's tree.
    explicit SetupFind(DEditorSetupMain& window);

    QLineEdit* Field() const { return field_; }
    QListWidget* Results() const { return results_; }

    // The hits of text over every page in the tree, in tree order (none for blank text).
    std::vector<Hit> Search(const QString& text) const;
    // Shows the page of hit and puts the focus on its control with a short highlight.
    void Choose(const Hit& hit);

    // text without case, accents and mnemonic marks, for comparing.
    static QString Folded(const QString& text);
    // How long the highlight of a found control stays.
    static constexpr int kHighlightMilliseconds = 1500;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnTextChanged(const QString& text);
    void OnActivated(QListWidgetItem* item);
    void AddPageHits(const char* pageClass, WEditorConfigBase& page, const QString& folded, std::vector<Hit>& hits) const;

    DEditorSetupMain& window_;
    QLineEdit* field_;
    QListWidget* results_;
    std::vector<Hit> shownHits_;
};
