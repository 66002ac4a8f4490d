/*
 * Checks path shortening in two ways. The static Shorten is driven with a width function that
 * counts characters, so each table width is a number of characters. A shown WPathField is then
 * checked: it draws a short form of the path but still reports the whole path through Path and its
 * tooltip.
 */
#include "controls/WPathField.h"

#include <gtest/gtest.h>

namespace {

struct ShortenCase {
    const char* path;
    int available; // in characters
    const char* shown;
};

// Each shortening step is checked: keep the root ("C:", "/home" or "\\server") and put "..." for
// the middle folders, then drop the root, and at last cut the file name itself ("...\Too..." is
// 4+3+3 = 10 characters). The separator beside the ellipsis follows the path's own style, so the
// mixed "C:\VELMO/Sys/Toollist.txt" gives "C:\.../Toollist.txt". Width 2 still yields the
// three-character "...".
const ShortenCase kCases[] = {
    {"C:\\VELMO\\Sys\\Toollist.txt", 40, "C:\\VELMO\\Sys\\Toollist.txt"},
    {"C:\\Program Files\\VELMO\\Sys\\Toollist.txt", 30, "C:\\...\\VELMO\\Sys\\Toollist.txt"},
    {"C:\\Program Files\\VELMO\\Sys\\Toollist.txt", 24, "C:\\...\\Sys\\Toollist.txt"},
    {"C:\\Program Files\\VELMO\\Sys\\Toollist.txt", 18, "...\\Toollist.txt"},
    {"C:\\Program Files\\VELMO\\Sys\\Toollist.txt", 10, "...\\Too..."},
    {"/home/user/velmo/Sys/Toollist.txt", 28, "/home/.../Sys/Toollist.txt"},
    {"/home/user/velmo/Sys/Toollist.txt", 20, ".../Toollist.txt"},
    {"\\\\server\\share\\cfg\\VELMO.ini", 23, "\\\\server\\...\\VELMO.ini"},
    {"C:\\VELMO/Sys/Toollist.txt", 22, "C:\\.../Toollist.txt"},
    {"Toollist-with-a-long-name.txt", 12, "Toollist-..."},
    {"C:\\a\\b", 2, "..."},
};

TEST(WPathField, ShortensLongPathsKeepingRootAndSeparatorStyle)
{
    const auto characters = [](const QString& text) { return static_cast<int>(text.size()); };
    for (const ShortenCase& c : kCases) {
        const QString shown = WPathField::Shorten(QString::fromLatin1(c.path), c.available, characters);
        EXPECT_EQ(shown, QString::fromLatin1(c.shown)) << c.path << " in " << c.available;
        // The result must fit the width, except for the bare "...", which is expected even where
        // it is wider than the width, as in the last case.
        EXPECT_TRUE(shown.size() <= c.available || shown == QStringLiteral("...")) << c.path;
    }
}

TEST(WPathField, DrawsTheShortFormAndKeepsTheWholePath)
{
    WPathField field;
    const QString path = QStringLiteral("/opt/velmo/a/very/long/folder/name/that/does/not/fit/Toollist.txt");
    field.SetPath(path);
    // The width is the pixel advance of the expected short form plus 20, so the whole path cannot
    // fit. Which folders survive depends on the font, so only the kept root and file name are
    // checked.
    field.resize(field.fontMetrics().horizontalAdvance(QStringLiteral("/opt/.../fit/Toollist.txt")) + 20,
                 field.sizeHint().height());
    EXPECT_EQ(field.Path(), path);
    EXPECT_EQ(field.toolTip(), path);
    EXPECT_TRUE(field.ShownText().startsWith(QStringLiteral("/opt/.../"))) << field.ShownText().toStdString();
    EXPECT_TRUE(field.ShownText().endsWith(QStringLiteral("/Toollist.txt")));
}

} // namespace
