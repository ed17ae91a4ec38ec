#include "home_page.h"

#include "graph_settings.h"
#include "product_info.h"

#include <QDesktopServices>

QUrl HomePageUrl()
{
    const QUrl configured(ReadSettingText(GraphSettingsFileName(), "HomePage").trimmed(), QUrl::StrictMode);
    const bool web = configured.isValid() && !configured.host().isEmpty()
        && (configured.scheme() == QLatin1String("https") || configured.scheme() == QLatin1String("http"));
    return web ? configured : QUrl(HomePageAddress());
}

QString DisplayedHomePage(const QUrl& url)
{
    QString shown = url.toDisplayString(QUrl::RemoveScheme);
    while (shown.startsWith(QLatin1Char('/')))
        shown.remove(0, 1);
    while (shown.endsWith(QLatin1Char('/')))
        shown.chop(1);
    return shown;
}

void OpenHomePage()
{
    QDesktopServices::openUrl(HomePageUrl());
}
