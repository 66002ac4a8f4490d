#pragma once
// The renumbering page's preview: the program before and after renumbering with the page's
// current controls, side by side, the changed lines marked.

#include "Modules/EditorConfig/WPagePreview.h"

class CProgramView;
class DMchRenum;
class QLabel;

class WRenumberPreview : public WPagePreview {
    Q_OBJECT
public:
    static constexpr std::size_t kMaxLines = 5000;
    static constexpr std::uint32_t kBefore = 20203;
    static constexpr std::uint32_t kAfter = 20204;

    explicit WRenumberPreview(DMchRenum& page);

    // The texts shown, 8-bit.
    std::string BeforeText() const;
    std::string AfterText() const;
    int ChangedLines() const { return changed_; }

protected:
    void Refresh() override;

private:
    DMchRenum& renumPage_;
    QLabel* beforeLabel_ = nullptr;
    CProgramView* before_ = nullptr;
    CProgramView* after_ = nullptr;
    int changed_ = 0;
};
