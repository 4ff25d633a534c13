#pragma once

#include <QString>
#include <QStringList>

// What the operating system says about the account's files: where the board
// keeps its settings, where earlier versions kept them, whether they must be
// made private, and which links must not be written through.
namespace kirvano::accountfiles {

QString settingsPath();
// Older places of the settings file, the one to take over first first.
QStringList formerSettingsPaths();
// Whether new settings folders and files are made readable by their owner
// only: where the system does not already keep the account's data private.
bool settingsOwnerOnly();
// Why the link at linkPath must not be written through, because another
// account planted it; empty when it may.
QString linkRefusal(const QString &linkPath);

} // namespace kirvano::accountfiles
