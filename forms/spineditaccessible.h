// SPDX-License-Identifier: MIT
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The accessible interface of a spin edit: a spin button with its value, range and step, whose
// text reads and edits as a line edit's. A factory for QAccessible::installFactory().
QAccessibleInterface *spinEditAccessible(const QString &className, QObject *object);
