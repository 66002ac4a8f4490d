#include "Modules/EditorConfig/WEditorConfigBase.h"

#include "Modules/EditorConfig/MachinePageCopyFrom.h"
#include "Modules/EditorConfig/SetupState.h"
#include "controls/AnsiText.h"
#include "controls/DialogBuilder.h"
#include "controls/DialogForm.h"
#include "interface/EditorConfig.h"
#include "store/MachineType.h"
#include "support/MessageTable.h"

#include <QWidget>

WEditorConfigBase::WEditorConfigBase(const PageDescription& description)
    : WConfigBase(description.dialog ? description.dialog->number : 0)
    , description_(description)
{
}

WEditorConfigBase::~WEditorConfigBase() = default;

void WEditorConfigBase::Create(QWidget* parent)
{
    if (form_ || !description_.dialog)
        return;
    form_ = DialogBuilder::Build(this, *description_.dialog);
    connect(form_, &DialogForm::hoverHelp, this, [this](int controlId, QPoint globalPos) {
        HelpRequest request;
        request.contextType = HelpRequest::kHover;
        request.controlId = controlId;
        request.control = form_->control(controlId);
        request.mousePos = globalPos;
        OnHelp(request);
    });
    if (IsMachinePage())
        MachinePageCopyFrom::Attach(this);
    setParent(parent);
    hide();
}

std::string WEditorConfigBase::GetTitle(bool shortForm) const
{
    std::string title = MessageTable::Host().Text(description_.title);
    const MachineType* type = CurrentType();
    if (!shortForm && IsMachinePage() && type)
        title += " - " + type->GENERAL.DESCRIPTION;
    return title;
}

void WEditorConfigBase::SetMachineTypesChanged() const
{
    if (EcSettings* settings = Settings())
        settings->machineTypesChanged = 1;
}

void WEditorConfigBase::OnShowPage(bool show)
{
    switch (description_.kind) {
    case PageKind::ProgramWide:
        return;
    case PageKind::MachineReloadOnShow:
    case PageKind::MachineReloadAndFlag:
        if (!show)
            SaveSettings();
        else if (!notLoaded) // the first showing has just loaded the page
            LoadSettings();
        if (description_.kind == PageKind::MachineReloadAndFlag)
            SetMachineTypesChanged();
        return;
    case PageKind::MachineAlwaysReload:
        if (show)
            LoadSettings();
        else
            SaveSettings();
        return;
    }
}

bool WEditorConfigBase::OnHelp(const HelpRequest& request)
{
    return ContextHelp::Handle(request, description_.help, description_.helpTopic);
}

EcSettings* WEditorConfigBase::Settings()
{
    return SetupState::Library().Settings();
}

MachineType* WEditorConfigBase::CurrentType()
{
    return SetupState::Library().Current();
}

bool WEditorConfigBase::PrepareOnce()
{
    if (captionsSet_ || !form_)
        return false;
    captionsSet_ = true;
    form_->applyCaptions();
    return true;
}

EcSettings* WEditorConfigBase::StoreSettingsTarget() const
{
    if (!form_ || notLoaded)
        return nullptr;
    return Settings();
}

MachineType* WEditorConfigBase::StoreTarget() const
{
    if (!form_ || !shown)
        return nullptr;
    return CurrentType();
}
