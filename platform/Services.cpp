#include "platform/Services.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>

#ifndef FELT_PACKAGE_ID
#define FELT_PACKAGE_ID "org.felt.patience"
#endif

namespace Platform {

QString Services::PackageId() const {
    return QStringLiteral(FELT_PACKAGE_ID);
}

QString Services::DataDir() const {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return dir;
}

void DesktopServices::OpenUrl(const QUrl& url) {
    // Only web links: a link from downloaded data must not start local programs.
    if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
        QDesktopServices::openUrl(url);
}

void DesktopServices::Quit() {
    QCoreApplication::quit();
}

} // namespace Platform
