#include "platform/QmlModule.h"

// Made by Qt's type registrar for Felt.Platform. Referring to it from here keeps its object file,
// and with it the module's registration at start-up, in every program that loads a QML file;
// the linker would otherwise leave it in the archive, as nothing else refers to it.
void qml_register_types_Felt_Platform();

namespace Platform {

extern void (*const keepFeltPlatformTypes)();
void (*const keepFeltPlatformTypes)() = &qml_register_types_Felt_Platform;

QUrl QmlFile(const QString& name) {
    return QUrl(QStringLiteral("qrc:/qt-project.org/imports/Felt/") + name +
                QStringLiteral(".qml"));
}

} // namespace Platform
