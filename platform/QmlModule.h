#pragma once

#include <QString>
#include <QUrl>

namespace Platform {

// The app's QML files form the module Felt, compiled in under one resource folder whatever
// folder of the tree each file sits in. `name` is the file's type name, without ".qml".
QUrl QmlFile(const QString& name);

} // namespace Platform
