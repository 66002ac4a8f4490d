/*
 * Parses VELMOEdit's arguments into a HostOptions in one left-to-right pass, and holds the usage
 * text. Options that take a value consume the next argument, and a later command option replaces
 * an earlier one. The first problem found is stored in error and ends the parse, leaving the
 * options read so far.
 */
#include "host/HostOptions.h"

#include "support/ParseInteger.h"

#include <cctype>

namespace {

// Accepts an optional sign followed by at least one digit: "-3" and "+12" pass, while "-", "" and
// "1.5" do not.
bool IsInteger(const std::string& text)
{
    std::size_t start = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    if (start >= text.size())
        return false;
    for (std::size_t i = start; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

} // namespace

const char* HostOptions::Usage()
{
    return "usage: VELMOEdit [--install DIR] [--language CODE] [--library PATH] [--no-dnc]\n"
           "                 [--page N | --five-axis STRING | --check-password | --list-types |\n"
           "                  --export NAME... FILE | --import FILE [--rename OLD=NEW]...]\n"
           "  (no command)        open the setup window on the installation's settings\n"
           "  --page N            start on page N (1 General, 4 Machine types, ...); 0 or below\n"
           "                      skips the password prompt and starts on page -N\n"
           "  --five-axis STRING  run the five-axis setup on STRING and print the result\n"
           "  --check-password    ask for the configuration password\n"
           "  --export NAME... FILE  write the machine types NAME... into the archive FILE\n"
           "  --import FILE       add the machine types of the archive FILE\n"
           "  --rename OLD=NEW    with --import: the name for the archive's type OLD (repeatable)\n"
           "  --list-types        print the machine types loaded and where the settings live\n"
           "  --install DIR       the installation folder (default: the program's folder)\n"
           "  --language CODE     the language of the texts, e.g. us, de (Msg/msg_CODE.bin)\n"
           "  --library PATH      the settings library (default: libEditorConfig.so beside the program)\n"
           "  --no-dnc            run without the DNC module\n";
}

HostOptions HostOptions::Parse(const std::vector<std::string>& arguments)
{
    HostOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Taken before the branch, so the value check below and value() agree on whether a next
        // argument exists.
        const bool hasValue = i + 1 < arguments.size();
        // Each call advances i past the value it returns.
        auto value = [&]() -> std::string { return hasValue ? arguments[++i] : std::string(); };
        if (argument == "--help" || argument == "-h") {
            options.command = Command::Help;
        } else if (argument == "--no-dnc") {
            options.withDnc = false;
        } else if (argument == "--check-password") {
            options.command = Command::CheckPassword;
        } else if (argument == "--export") {
            // Every following argument up to the next option; the last of them is the file.
            options.command = Command::Export;
            // Example: "--export A B types.arc --no-dnc" gives the names A and B and the archive
            // types.arc, then goes on to --no-dnc. "--export types.arc" alone collects one
            // argument and is refused.
            while (i + 1 < arguments.size() && arguments[i + 1].rfind("--", 0) != 0)
                options.exportNames.push_back(arguments[++i]);
            if (options.exportNames.size() < 2) {
                options.error = "--export needs at least one machine type and the file";
            } else {
                options.archive = options.exportNames.back();
                options.exportNames.pop_back();
            }
        } else if (argument == "--list-types") {
            options.command = Command::ListTypes;
        } else if (!hasValue && (argument == "--page" || argument == "--five-axis" || argument == "--install" ||
                                 argument == "--language" || argument == "--library" || argument == "--import" ||
                                 argument == "--rename")) {
            options.error = argument + " needs a value";
        } else if (argument == "--page") {
            const std::string page = value();
            if (!IsInteger(page))
                options.error = "--page needs a whole number, not \"" + page + "\"";
            options.startPage = ParseInteger(page);
        } else if (argument == "--five-axis") {
            options.command = Command::FiveAxis;
            options.fiveAxis = value();
        } else if (argument == "--import") {
            // --import and --export share archive, so whichever comes last sets it.
            options.command = Command::Import;
            options.archive = value();
        } else if (argument == "--rename") {
            const std::string rename = value();
            const std::size_t equals = rename.find('=');
            // OLD and NEW must both be non-empty, and only the first '=' splits, so "A=B=C"
            // renames A to "B=C".
            if (equals == std::string::npos || equals == 0 || equals + 1 == rename.size())
                options.error = "--rename needs OLD=NEW, not \"" + rename + "\"";
            else
                options.renames.emplace_back(rename.substr(0, equals), rename.substr(equals + 1));
        } else if (argument == "--install") {
            options.installFolder = value();
        } else if (argument == "--language") {
            options.language = value();
        } else if (argument == "--library") {
            options.library = value();
        } else {
            // This also catches any bare word that follows an option taking no value.
            options.error = "unknown argument \"" + argument + "\"";
        }
        if (!options.error.empty())
            break;
    }
    return options;
}
