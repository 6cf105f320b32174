#include "framework/system_opener.h"

#include <QDesktopServices>
#include <QUrl>
#include <QUrlQuery>

namespace framework {

SystemOpener& SystemOpener::defaultBinding() {
    static DesktopOpener opener;
    return opener;
}

bool DesktopOpener::OpenFile(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopOpener::OpenLink(const QString& url) {
    return QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
}

bool DesktopOpener::OpenMail(const QString& address, const QString& subject) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    if (!subject.isEmpty()) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("subject"), subject);
        url.setQuery(query);
    }
    return QDesktopServices::openUrl(url);
}

}  // namespace framework
