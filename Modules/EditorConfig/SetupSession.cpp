#include "Modules/EditorConfig/SetupSession.h"

#include "Modules/EditorConfig/FieldSnapshot.h"
#include "Modules/EditorConfig/MachineTypeFile.h"
#include "Modules/EditorConfig/SetupState.h"
#include "interface/EditorConfig.h"
#include "platform/FileSystem.h"
#include "store/InstallPaths.h"
#include "store/MachineType.h"
#include "store/MakePath.h"
#include "support/GString.h"

#include <algorithm>

namespace {

// The fields of the settings record that pages and the list operations change. Left out: what
// the host alone sets (its folders, language, windows, callbacks, database link), the settings
// document (its file is kept instead), the filter catalogue the library builds once, and the
// tool library request, which asks the host for an action rather than holding a setting.
using SettingsFields = FieldSnapshot<
    EcSettings, &EcSettings::machineTypeCount, &EcSettings::currentMachineType, &EcSettings::machineTypes,
    &EcSettings::machineTypesChanged, &EcSettings::DISABLEVAULTRA, &EcSettings::DISABLEVIZIVI,
    &EcSettings::DISABLEBACKPLOT, &EcSettings::DISABLEFILECOMP, &EcSettings::DISABLEMATHFUNC,
    &EcSettings::DISABLEDNC, &EcSettings::DISABLEMINICAD, &EcSettings::DISABLESOLID, &EcSettings::DISABLEMAZAKVIEW,
    &EcSettings::PASSWORD, &EcSettings::WARNINGBEEP, &EcSettings::STARTMAX, &EcSettings::REOPEN,
    &EcSettings::REMEMBERWINPOS, &EcSettings::PROTECTREAD, &EcSettings::OPENMAX, &EcSettings::REMEMBERCURSOR,
    &EcSettings::CONFIRMEXIT, &EcSettings::OPENMULTI, &EcSettings::CHECKMODIFIED, &EcSettings::KEEPBACKUP,
    &EcSettings::PATHINTITLE, &EcSettings::SPECIFYNAME, &EcSettings::SHOWALLFILES, &EcSettings::SHOWMACROFORMULA,
    &EcSettings::HIDEDLLINK, &EcSettings::NLINSIZE, &EcSettings::SHOWSIZE, &EcSettings::TABCHARS,
    &EcSettings::tabCharsCompanion, &EcSettings::RECENTLISTSIZE, &EcSettings::KBDACCEL, &EcSettings::VIRTUAL,
    &EcSettings::TABSTOSPACE, &EcSettings::REPLACETOP, &EcSettings::WRAPSEARCH, &EcSettings::ALWAYSUPPER,
    &EcSettings::REMEBERMATH, &EcSettings::PROMPTUNDO, &EcSettings::PADTABS, &EcSettings::MARKEOL,
    &EcSettings::VSCROLL, &EcSettings::HSCROLL, &EcSettings::DRAGBLOCKS, &EcSettings::COPYWITHOUT,
    &EcSettings::BACKSPACE, &EcSettings::SHOWREPLACE, &EcSettings::PASTEDONTMOVE, &EcSettings::REMOVEASCII0,
    &EcSettings::LINENUMBERS, &EcSettings::editorFont, &EcSettings::printerFont, &EcSettings::printerFontMulti,
    &EcSettings::mazakViewFont, &EcSettings::externalCommands, &EcSettings::MAZAKLANG, &EcSettings::MAZAKDECIMALS,
    &EcSettings::MAZAKSHOWTPC, &EcSettings::MAPPING, &EcSettings::PRINTQUALITY, &EcSettings::inspectColors>;

// Every field of the DNC settings block; its settings document is kept as a file.
using DncFields = FieldSnapshot<
    EcDncSettings, &EcDncSettings::showManual, &EcDncSettings::showTerminal, &EcDncSettings::showLog,
    &EcDncSettings::showFeedSpeed, &EcDncSettings::showSystemLog, &EcDncSettings::showDebug,
    &EcDncSettings::progressView, &EcDncSettings::showMessenger, &EcDncSettings::allowPortRestart,
    &EcDncSettings::localServerOnly, &EcDncSettings::showLinks, &EcDncSettings::doubleClickOpensLinks,
    &EcDncSettings::doubleClickConfiguresPorts, &EcDncSettings::showAllFiles, &EcDncSettings::hideSendReceive,
    &EcDncSettings::alwaysOpenRootFolder, &EcDncSettings::keepFileDialogOpen, &EcDncSettings::allowLocalFiles,
    &EcDncSettings::useDatabaseLogins, &EcDncSettings::databasePortsOnly, &EcDncSettings::showStateColours,
    &EcDncSettings::showProgressBackground, &EcDncSettings::dragDropBetweenGroups,
    &EcDncSettings::groupsInFullScreen, &EcDncSettings::groupsWhenDocked, &EcDncSettings::collapseGroupsAtStart,
    &EcDncSettings::showColumn, &EcDncSettings::resetErrorsSeconds>;

// Every setting and flag of a machine-type record. Left out: the tool library request (an
// action asked of the host) and the channel-detection set, which is made again from the fields.
using MachineTypeFields = FieldSnapshot<
    MachineType, &MachineType::loaded, &MachineType::saved, &MachineType::changed, &MachineType::toolsChanged,
    &MachineType::macrosChanged, &MachineType::languageChanged, &MachineType::GENERAL,
    &MachineType::GLOBALCOLORLIST, &MachineType::colorTable, &MachineType::RENUM, &MachineType::FILECOMPARE,
    &MachineType::LOADSAVE, &MachineType::MACHINETYPE, &MachineType::TOOLLIST, &MachineType::INSPECT,
    &MachineType::tools, &MachineType::CNCCALC, &MachineType::VAULTRA, &MachineType::MULTICHANNEL,
    &MachineType::MACROINF, &MachineType::macros, &MachineType::backplotSettings>;

constexpr char kUserFiveAxisList[] = "Types\\User5Axis.cfg";

} // namespace

struct SetupSession::RecordCopy {
    MachineType* record = nullptr;
    std::string path;
    MachineTypeFields fields;
};

struct SetupSession::RecordsCopy {
    SettingsFields settings;
    std::unique_ptr<DncFields> dnc;
    std::vector<std::unique_ptr<RecordCopy>> records;
    std::vector<MachineType*> list;
    MachineType* current = nullptr;
    bool listChanged = false;

    const RecordCopy* Of(const MachineType* type) const
    {
        for (const std::unique_ptr<RecordCopy>& copy : records)
            if (copy->record == type)
                return copy.get();
        return nullptr;
    }
};

SetupSession::SetupSession(SetupState& state)
    : state_(state)
{
    TakeCopy();
    if (const EcSettings* settings = state_.Settings())
        restartAtStart_ = RestartSettings::Read(*settings, state_.Dnc());
    // A type's file is kept before any page loads or stores that type.
    state_.SetCurrentObserver([this](MachineType* type) {
        if (type && copy_->Of(type))
            files_.Keep(type->Path());
    });
}

SetupSession::~SetupSession()
{
    state_.SetCurrentObserver(nullptr);
}

void SetupSession::TakeCopy()
{
    auto copy = std::make_unique<RecordsCopy>();
    EcSettings* settings = state_.Settings();
    if (settings) {
        copy->settings.Take(*settings);
        files_.Keep(settings->globalSettings.Path());
        // The shared settings file of the installation; the General page opens it.
        files_.Keep(InstallPaths::BelowInstallFolder(InstallPaths::SettingsFileName()));
    }
    if (EcDncSettings* dnc = state_.Dnc()) {
        copy->dnc = std::make_unique<DncFields>();
        copy->dnc->Take(*dnc);
        files_.Keep(dnc->settings.Path());
    }
    files_.Keep(MakePath(kUserFiveAxisList));

    // The host's records (also those removed and committed: they stay the host's until the
    // window closes) and the records added and committed since.
    std::vector<MachineType*> records = state_.MachineTypes();
    if (settings)
        for (int i = 0; i < std::clamp<int>(settings->machineTypeCount, 0, EC_MACHINE_TYPE_LIST_SIZE); ++i)
            if (settings->machineTypes[i] && std::ranges::find(records, settings->machineTypes[i]) == records.end())
                records.push_back(settings->machineTypes[i]);
    for (MachineType* type : records) {
        auto record = std::make_unique<RecordCopy>();
        record->record = type;
        record->path = type->Path();
        record->fields.Take(*type);
        copy->records.push_back(std::move(record));
    }
    // Of the machine-type files only those of types the pages edit, the current ones: reading
    // every file of a large installation would cost more than opening the window itself.
    if (MachineType* current = state_.Current())
        files_.Keep(current->Path());
    copy->list = state_.MachineTypes();
    copy->current = state_.Current();
    copy->listChanged = state_.ListChanged();
    copy_ = std::move(copy);
}

void SetupSession::Apply()
{
    state_.CommitList();
    files_.KeepAgain();
    TakeCopy();
    applied_ = true;
}

void SetupSession::DropAddedTypes()
{
    for (MachineType* type : state_.Created()) {
        if (copy_->Of(type))
            continue; // added and committed by an Apply
        const std::string path = type->Path();
        state_.DiscardCreated(type);
        // Add refuses a name whose file exists, so the file is the session's own.
        if (!files_.Holds(path))
            platform::FileSystem::Delete(path);
    }
}

void SetupSession::PutBackNames()
{
    for (const std::unique_ptr<RecordCopy>& copy : copy_->records) {
        MachineType& type = *copy->record;
        if (type.Path() == copy->path)
            continue;
        type.Flush();
        if (!GString::EqualNoCase(type.Path(), copy->path))
            MachineTypeFile::Move(type.Path(), copy->path);
        type.Open(copy->path.c_str());
    }
}

bool SetupSession::Cancel()
{
    DropAddedTypes();
    PutBackNames();
    for (const std::unique_ptr<RecordCopy>& copy : copy_->records) {
        copy->fields.Restore(*copy->record);
        copy->record->RebuildChannelDetection();
    }
    if (EcSettings* settings = state_.Settings())
        copy_->settings.Restore(*settings);
    if (EcDncSettings* dnc = state_.Dnc(); dnc && copy_->dnc)
        copy_->dnc->Restore(*dnc);
    state_.RestoreList(copy_->list, copy_->current, copy_->listChanged);
    return files_.Restore();
}

bool SetupSession::RestartSettingChanged() const
{
    const EcSettings* settings = state_.Settings();
    return settings && !(RestartSettings::Read(*settings, state_.Dnc()) == restartAtStart_);
}
