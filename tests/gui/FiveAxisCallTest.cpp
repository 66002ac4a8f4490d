// Run5AxisMchSetup's frame around the five-axis dialog: the string is parsed on entry, the dialog
// step decides, and on OK the machine is written back as one line with full stops.
#include "ModalScript.h"
#include "SetupFixture.h"

#include "Modules/EditorConfig/Mch5Axis.h"

#include <clocale>
#include <cstring>
#include <vector>

namespace {

class FiveAxisCall : public SetupFixture {
protected:
    std::vector<char> Buffer(std::string_view text)
    {
        std::vector<char> buffer(EC_FIVE_AXIS_STRING_SIZE, '\0');
        text.copy(buffer.data(), buffer.size() - 1);
        return buffer;
    }
    static SetupCalls::FiveAxisDialog Answer(int result, std::string name = {})
    {
        return [result, name](Mch5Axis& machine, QWidget*) {
            if (!name.empty())
                machine.name = name;
            return result;
        };
    }
};

TEST_F(FiveAxisCall, OkWritesTheMachineWithColonsForDollarsAndFullStopsForCommas)
{
    std::vector<char> buffer = Buffer(Mch5Axis::kDefaultString);
    ASSERT_TRUE(SetupCalls::Run5AxisMchSetup(buffer.data(), nullptr, Answer(1, "Mill$1,5")));
    Mch5Axis back;
    ASSERT_TRUE(back.FromString(buffer.data(), false));
    EXPECT_EQ(back.name, "Mill:1.5");
    EXPECT_EQ(std::string(buffer.data()).find(','), std::string::npos);
}

TEST_F(FiveAxisCall, DecimalCommaLocaleStillWritesFullStops)
{
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    std::vector<char> buffer = Buffer(Mch5Axis::kDefaultString);
    const bool ok = SetupCalls::Run5AxisMchSetup(buffer.data(), nullptr, Answer(1));
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_TRUE(ok);
    EXPECT_EQ(std::string(buffer.data()), std::string(Mch5Axis::kDefaultString));
}

TEST_F(FiveAxisCall, CancelOrAStringThatIsNoMachineLeavesTheBuffer)
{
    std::vector<char> buffer = Buffer(Mch5Axis::kDefaultString);
    EXPECT_FALSE(SetupCalls::Run5AxisMchSetup(buffer.data(), nullptr, Answer(2, "Changed")));
    EXPECT_STREQ(buffer.data(), std::string(Mch5Axis::kDefaultString).c_str());

    int dialogs = 0;
    std::vector<char> garbage = Buffer("1$broken");
    EXPECT_FALSE(SetupCalls::Run5AxisMchSetup(garbage.data(), nullptr, [&](Mch5Axis&, QWidget*) { return ++dialogs; }));
    EXPECT_EQ(dialogs, 0); // nothing is shown for a string that does not parse
    EXPECT_STREQ(garbage.data(), "1$broken");
    // The library's own dialog: nothing opens for a string that is no machine, Cancel leaves the buffer.
    ModalScript script;
    EXPECT_FALSE(SetupCalls::Run5AxisMchSetup(garbage.data(), nullptr));
    EXPECT_TRUE(script.Seen().empty());
    EXPECT_FALSE(SetupCalls::Run5AxisMchSetup(buffer.data(), nullptr));
    EXPECT_EQ(script.Seen(), std::vector<std::string>{"WInspect5Axis"});
    EXPECT_STREQ(buffer.data(), std::string(Mch5Axis::kDefaultString).c_str());
}

TEST_F(FiveAxisCall, PasswordOfTheRecordIsAskedFirst)
{
    GString::CopyBounded(Settings().PASSWORD, "SECRET", sizeof Settings().PASSWORD);
    ModalScript script; // cancels the prompt
    int dialogs = 0;
    std::vector<char> buffer = Buffer(Mch5Axis::kDefaultString);
    EXPECT_FALSE(SetupCalls::Run5AxisMchSetup(buffer.data(), &Settings(), [&](Mch5Axis&, QWidget*) { return ++dialogs; }));
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(script.Seen(), std::vector<std::string>{"DGetConfigPassword"});

    Settings().recordSize = 4; // a record of another layout: refused rather than unchecked
    EXPECT_FALSE(SetupCalls::Run5AxisMchSetup(buffer.data(), &Settings(), [&](Mch5Axis&, QWidget*) { return ++dialogs; }));
    EXPECT_EQ(dialogs, 0);
    Settings().recordSize = sizeof(EcSettings);
}

} // namespace
