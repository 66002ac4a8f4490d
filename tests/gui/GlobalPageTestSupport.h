#pragma once
// What the program-wide page tests read back: the key lines of one section of a settings file,
// in file order, as "KEY=value".

#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> SectionLines(const std::string& fileText, const std::string& section)
{
    std::vector<std::string> lines;
    std::istringstream in(fileText);
    std::string line;
    bool inside = false;
    auto trim = [](std::string text) {
        const auto first = text.find_first_not_of(" \t\r");
        const auto last = text.find_last_not_of(" \t\r");
        return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    };
    while (std::getline(in, line)) {
        const std::string text = trim(line);
        if (!text.empty() && text.front() == '[') {
            inside = text == "[" + section + "]";
            continue;
        }
        const auto equals = text.find('=');
        if (inside && equals != std::string::npos && text.front() != '#' && text.front() != ';')
            lines.push_back(trim(text.substr(0, equals)) + "=" + trim(text.substr(equals + 1)));
    }
    return lines;
}
