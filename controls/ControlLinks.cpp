/*
 * Records identifiers and neighbour links as dynamic Qt properties on the widgets themselves.
 * Links are stored as QPointer, so a neighbour that has been deleted reads back as null.
 */
#include "controls/ControlLinks.h"

#include <QPointer>
#include <QVariant>

namespace {

constexpr char kIdProperty[] = "ecControlId";
constexpr char kPreviousProperty[] = "ecPreviousWindow";
constexpr char kNextProperty[] = "ecNextWindow";

QWidget* LinkedWidget(const QWidget* control, const char* property)
{
    if (!control)
        return nullptr;
    // An unset property yields an empty QPointer, so the result is null.
    return control->property(property).value<QPointer<QWidget>>().data();
}

} // namespace

void ControlLinks::SetId(QWidget* control, int id)
{
    control->setProperty(kIdProperty, id);
}

int ControlLinks::Id(const QWidget* control)
{
    const QVariant id = control ? control->property(kIdProperty) : QVariant();
    return id.isValid() ? id.toInt() : kNoId;
}

void ControlLinks::Link(QWidget* previous, QWidget* control)
{
    // Both directions are written, skipping a null side. A later Link overwrites the earlier
    // neighbour.
    if (control)
        control->setProperty(kPreviousProperty, QVariant::fromValue(QPointer<QWidget>(previous)));
    if (previous)
        previous->setProperty(kNextProperty, QVariant::fromValue(QPointer<QWidget>(control)));
}

QWidget* ControlLinks::Previous(const QWidget* control)
{
    return LinkedWidget(control, kPreviousProperty);
}

QWidget* ControlLinks::Next(const QWidget* control)
{
    return LinkedWidget(control, kNextProperty);
}
