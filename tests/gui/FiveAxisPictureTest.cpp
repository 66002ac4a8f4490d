// The five-axis pictures: their words come from the message table, and in every type, in English
// and in German, no word runs over another word, over an axis symbol or out of the picture. The
// test command runs these cases at 150 % scale too.
#include "Modules/EditorConfig/FiveAxisPicture.h"
#include "Modules/EditorConfig/Mch5AxisLayout.h"
#include "controls/AnsiText.h"
#include "interface/EditorConfig.h"
#include "support/MessageFile.h"
#include "support/MessageTable.h"

#include <QRegularExpression>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "tests/common/TestPaths.h"

namespace {

// Each case runs with the message table of one language bound. The language comes from the
// parameter, so a "de" case reads Msg/msg_de.bin from the build's install folder.
class FiveAxisPictureTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        const std::string path = test_paths::BuildInstallDir() + "/Msg/msg_" + GetParam() + ".bin";
        // If no messages are read, the case stops here, before any table is bound.
        ASSERT_GT(ReadMessageFile(path, file_), 0u);
        // The table has at least EC_MESSAGE_TABLE_SIZE slots. Slots past the file's count stay
        // null, and a longer file makes the table grow to hold all of it.
        table_.assign(std::max<std::size_t>(EC_MESSAGE_TABLE_SIZE, file_.Count()), nullptr);
        for (std::uint32_t n = 0; n < file_.Count(); ++n)
            table_[n] = file_.Text(n);
        MessageTable::Host().Unbind();
        // table_ is a member, so its data stays valid for as long as it is bound. TearDown unbinds
        // it before the fixture goes away.
        MessageTable::Host().Bind(EcMessageTable{table_.data(), static_cast<std::uint32_t>(table_.size())});
    }
    void TearDown() override { MessageTable::Host().Unbind(); }

    MessageFile file_;
    std::vector<const char*> table_;
};

// Returns the ids of the form prefix-digits in document order. With prefix "text", id="text-3"
// yields "text-3", while "text-a" is skipped.
std::vector<QString> IdsOf(const QString& svg, const char* prefix)
{
    std::vector<QString> ids;
    const QRegularExpression id(QStringLiteral("id=\"(%1-\\d+)\"").arg(QLatin1String(prefix)));
    for (QRegularExpressionMatchIterator it = id.globalMatch(svg); it.hasNext();)
        ids.push_back(it.next().captured(1));
    return ids;
}

// Builds the failure line from the element's bounds, for example "type 2 text-0 (x,y wxh)", each
// number with six decimals.
std::string Where(int type, const QString& id, const QSvgRenderer& renderer)
{
    const QRectF r = renderer.boundsOnElement(id);
    return "type " + std::to_string(type) + " " + id.toStdString() + " (" + std::to_string(r.left()) + "," +
           std::to_string(r.top()) + " " + std::to_string(r.width()) + "x" + std::to_string(r.height()) + ")";
}

TEST_P(FiveAxisPictureTest, WordsComeFromTheMessageTableAndOverlapNothing)
{
    // The two mount words are looked up in the bound table, so the check follows the case's
    // language.
    const QString head = AnsiText::Message(1599);
    const QString table = AnsiText::Message(1600);
    for (int type = 0; type < Mch5AxisLayout::kTypeCount; ++type) {
        const QString svg = QString::fromUtf8(FiveAxisPicture::Svg(type));
        ASSERT_FALSE(svg.isEmpty()) << type;
        // Any "{{" left in the SVG is a placeholder that was never replaced.
        EXPECT_FALSE(svg.contains(QLatin1String("{{"))) << "type " << type << ": a word was not filled in";
        EXPECT_TRUE(svg.contains(AnsiText::Message(20320)) || svg.contains(AnsiText::Message(20322))) << type;
        // Only standard types must name a mount.
        if (Mch5AxisLayout::IsStandard(type)) {
            EXPECT_TRUE(svg.contains(head) || svg.contains(table)) << "type " << type << " names no mount";
        }
        EXPECT_FALSE(FiveAxisPicture::Caption(type).isEmpty()) << type;

        QSvgRenderer renderer(svg.toUtf8());
        ASSERT_TRUE(renderer.isValid()) << type;
        // The view box is the picture's frame that every word must stay inside.
        const QRectF picture = renderer.viewBoxF();
        const std::vector<QString> words = IdsOf(svg, "text");
        const std::vector<QString> symbols = IdsOf(svg, "keep");
        ASSERT_GE(words.size(), 3u) << type;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const QRectF word = renderer.boundsOnElement(words[i]);
            ASSERT_FALSE(word.isEmpty()) << Where(type, words[i], renderer);
            EXPECT_TRUE(picture.contains(word)) << Where(type, words[i], renderer) << " leaves the picture";
            // Starting at i+1 checks each pair of words once.
            for (std::size_t j = i + 1; j < words.size(); ++j) {
                EXPECT_FALSE(word.intersects(renderer.boundsOnElement(words[j])))
                    << Where(type, words[i], renderer) << " runs over " << Where(type, words[j], renderer);
            }
            // Elements whose ids start with "keep" are the symbols no word may cover.
            for (const QString& symbol : symbols) {
                EXPECT_FALSE(word.intersects(renderer.boundsOnElement(symbol)))
                    << Where(type, words[i], renderer) << " covers " << Where(type, symbol, renderer);
            }
        }
    }
}

TEST_P(FiveAxisPictureTest, ThereIsNoPictureForATypeOutsideTheTen)
{
    // The values -1 and kTypeCount lie just outside the valid range 0 to kTypeCount-1.
    for (int type : {-1, Mch5AxisLayout::kTypeCount}) {
        EXPECT_TRUE(FiveAxisPicture::Svg(type).isEmpty()) << type;
        EXPECT_TRUE(FiveAxisPicture::Pixmap(type).isNull()) << type;
        EXPECT_TRUE(FiveAxisPicture::Caption(type).isEmpty()) << type;
    }
}

// The name generator makes each case's name end in the language code.
INSTANTIATE_TEST_SUITE_P(Languages, FiveAxisPictureTest, ::testing::Values("us", "de"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
