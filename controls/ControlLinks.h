#pragma once
// What a built dialog records on each of its controls: the control's identifier and its
// neighbours in template order. The window "before" a control is where its label sits (the
// caption operations, spin fields and pattern fields use it); the window "after" it is where
// the help lookup goes when a control has no help text of its own.

#include <QWidget>

class ControlLinks {
public:
    static constexpr int kNoId = -1; // static texts that nobody addresses

    static void SetId(QWidget* control, int id);
    // kNoId for a widget that the builder did not make.
    static int Id(const QWidget* control);

    // Makes previous the window before control (and control the window after previous).
    static void Link(QWidget* previous, QWidget* control);
    static QWidget* Previous(const QWidget* control);
    static QWidget* Next(const QWidget* control);
};
