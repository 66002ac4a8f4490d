#pragma once
// What the library's exports do, on the host's user-interface thread inside a Qt application:
// the setup window with its password step and its report, the password check and the five-axis
// setup. The exports add only the C boundary.

#include <functional>

class EcDncSettings;
class MachineType;
class Mch5Axis;
class QWidget;
struct EcSettings;

class SetupCalls {
public:
    // Runs the five-axis setup dialog on a record: 1 for OK, 2 for Cancel.
    using FiveAxisDialog = std::function<int(Mch5Axis& machine, QWidget* parent)>;

    // RunSetup of the exports. Always 0. resultCount is left as it was when the password was
    // refused or an argument is unusable (no record, a record of another layout, no count).
    static int RunSetup(int startPage, MachineType** resultList, int* resultCount, EcSettings* settings,
                        EcDncSettings* dnc);

    // CheckCfgPass: the prompt with no owner; false for a null password.
    static bool CheckCfgPass(const char* password);

    // Run5AxisMchSetup with the library's five-axis setup dialog.
    static bool Run5AxisMchSetup(char* fiveAxis, EcSettings* settings);
    // The same with the given dialog step.
    static bool Run5AxisMchSetup(char* fiveAxis, EcSettings* settings, const FiveAxisDialog& dialog);

    // Whether settings is a record of this library's layout.
    static bool IsUsable(const EcSettings* settings);
    // Binds settings (and dnc); the record's program folder becomes the installation folder.
    static void Bind(EcSettings* settings, EcDncSettings* dnc);
    // The password step: true when no password is set or the user typed it.
    static bool PasswordAccepted(const EcSettings* settings);
};
