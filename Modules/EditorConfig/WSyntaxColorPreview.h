#pragma once
// The syntax colours page's preview: the program coloured as the editor colours it with the
// page's current list and switches (and the machine type's words), on the background colour,
// with the current-line colour on the first line and the column indicator. The occurrences of
// the entry selected in the list are shown inverted.

#include "Modules/EditorConfig/WPagePreview.h"

#include <QColor>

class CProgramView;
class DMchColors;

class WSyntaxColorPreview : public WPagePreview {
    Q_OBJECT
public:
    static constexpr std::size_t kMaxLines = 2000;
    static constexpr int kListControl = 9112;
    static constexpr int kUseControl = 1037;
    static constexpr int kInBlockControl = 1010;
    static constexpr int kModalControl = 1011;

    explicit WSyntaxColorPreview(DMchColors& page);

    // The text colour at a place of the shown program (line and column from 0).
    QColor ColorAt(int line, int column) const;
    // How many spans of the selected entry are marked.
    int Occurrences() const { return occurrences_; }

protected:
    void Refresh() override;

private:
    CProgramView* view_ = nullptr;
    int occurrences_ = 0;
};
