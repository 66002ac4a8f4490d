#pragma once
// The tool list page of a machine type: how the editor recognises tool words and the comments
// around them, and which template document it fills with the list. The user can choose the
// template and open it: a rich-text template with its own program, any other in the editor
// (which closes the setup window).

#include "Modules/EditorConfig/WEditorConfigBase.h"

#include <QString>

#include <string>

class DMchToollist : public WEditorConfigBase {
    Q_OBJECT
public:
    static constexpr int kTemplate = 1104;
    static constexpr std::size_t kMaxPath = 1023;

    // Opens a local document with the program the desktop associates with it.
    using DocumentOpener = bool (*)(const QString& path);

    DMchToollist();

    void LoadSettings() override;
    bool SaveSettings() override;
    void SetDefaults() override;

    // The stored prefix of a field text in regular-expression mode or not, and back.
    static std::string StoredPrefix(const std::string& text, bool regularExpression);
    static std::string PrefixText(const std::string& stored, bool& regularExpression);
    // Replaces the document opener (tests); returns the previous one.
    static DocumentOpener SetDocumentOpener(DocumentOpener opener);

    // The template path the page shows.
    std::string TemplatePath() const;

private:
    void ChooseTemplate();
    void OpenTemplate();
};
