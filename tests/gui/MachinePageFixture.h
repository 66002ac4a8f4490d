#pragma once
// A machine-type page under test: one machine type written from given file text, made current,
// and the page created and shown. Section() reads back what the machine type's file holds
// after the record was saved.
#include "SetupFixture.h"

#include "Modules/EditorConfig/SetupState.h"

#include <QAbstractButton>

#include <sstream>
#include <string>
#include <vector>

template <typename Page>
class MachinePageFixture : public SetupFixture {
protected:
    // A machine type called name whose file holds the identity and extra (more sections).
    MachineType* AddType(const std::string& name, const std::string& extra = "", int basicType = 0)
    {
        const std::string path = MachineType::FilePath(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        temp_.Write(std::filesystem::relative(path, temp_.path()).string(),
                    "[GENERAL]\r\nTYPENAME = " + name + "\r\nDESCRIPTION = " + name +
                        "\r\nBASICTYPE = " + std::to_string(basicType) + "\r\n" + extra);
        owned_.push_back(std::make_unique<MachineType>(path.c_str()));
        return owned_.back().get();
    }

    Page& Show(MachineType* type)
    {
        SetupState::Library().SetCurrent(type);
        Shown();
        return page_;
    }

    // A setup begun on one machine type of the host's list, called name and made current.
    void Begin(const std::string& name)
    {
        typeName_ = name;
        type_ = AddMachineType(name);
        SetupState::Library().BeginSetup();
        SetupState::Library().SetCurrent(type_);
    }

    // The page created and shown on the current machine type.
    DialogForm& Shown()
    {
        page_.Create(&area_);
        page_.ShowPage(true);
        return *page_.Form();
    }

    // What the file of the type made by Begin holds for key in section, "(missing)" when nothing.
    std::string Stored(const char* section, const char* key) const
    {
        char value[256] = {};
        ReadIniValue(section, key, "(missing)", value, sizeof value, MachineType::FilePath(typeName_).c_str());
        return value;
    }

    DialogForm& Form() { return *page_.Form(); }

    // The lines "KEY=value" of section in the type's file, blanks around '=' removed, after
    // the record wrote itself.
    std::vector<std::string> Section(MachineType* type, const std::string& section)
    {
        type->Save();
        type->Flush();
        const std::string path = MachineType::FilePath(type->GENERAL.TYPENAME);
        std::istringstream file(temp_.Read(std::filesystem::relative(path, temp_.path()).string()));
        std::vector<std::string> lines;
        bool inside = false;
        for (std::string line; std::getline(file, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.empty() && line.front() == '[') {
                inside = line == "[" + section + "]";
                continue;
            }
            const auto equals = line.find('=');
            if (!inside || equals == std::string::npos)
                continue;
            lines.push_back(GString::TrimCopy(line.substr(0, equals)) + "=" +
                            GString::TrimCopy(line.substr(equals + 1)));
        }
        return lines;
    }

    std::string typeName_;
    MachineType* type_ = nullptr;
    QWidget area_;
    Page page_;
    std::vector<std::unique_ptr<MachineType>> owned_;
};
