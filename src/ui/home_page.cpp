/*
 * Picks a web address, shortens it for display and opens it. OpenHomePage gets the address from
 * HomePageUrl, tries the installed opener or else the desktop's handler, and shows a message box
 * when that returns false. The opener is one function-static object, shared by SetUrlOpener and
 * OpenHomePage.
 */
#include "home_page.h"

#include "graph_settings.h"
#include "modal_seam.h"
#include "product_info.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
std::function<bool(const QUrl&)>& Opener()
{
    static std::function<bool(const QUrl&)> opener;
    return opener;
}
} // namespace

QUrl HomePageUrl()
{
    // A bare host name without a scheme parses as a path with an empty host, so it yields the
    // built-in address. QUrl lowercases the scheme, so plain comparisons are enough.
    const QUrl configured(ReadSettingText(GraphSettingsFileName(), "HomePage").trimmed(), QUrl::StrictMode);
    const bool web = configured.isValid() && !configured.host().isEmpty()
        && (configured.scheme() == QLatin1String("https") || configured.scheme() == QLatin1String("http"));
    return web ? configured : QUrl(HomePageAddress());
}

QString DisplayedHomePage(const QUrl& url)
{
    QString shown = url.toDisplayString(QUrl::RemoveScheme);
    // Removing the scheme leaves the two slashes before the host: "//host/help/" ends up as
    // "host/help".
    while (shown.startsWith(QLatin1Char('/')))
        shown.remove(0, 1);
    while (shown.endsWith(QLatin1Char('/')))
        shown.chop(1);
    return shown;
}

void SetUrlOpener(std::function<bool(const QUrl&)> opener)
{
    Opener() = std::move(opener);
}

void OpenHomePage(QWidget* parent)
{
    const QUrl url = HomePageUrl();
    if (Opener() ? Opener()(url) : QDesktopServices::openUrl(url))
        return;
    // Without a browser the system says so only on standard error, which nobody sees.
    const QString address = url.toString();
    QMessageBox box(QMessageBox::Information, QCoreApplication::translate("HomePage", "Home page"),
                    QCoreApplication::translate("HomePage", "No web browser opened the home page. Its address, to copy into one:\n\n%1").arg(address),
                    QMessageBox::Close, parent);
    box.setObjectName(QStringLiteral("HomePageBox"));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPushButton* copy = box.addButton(QCoreApplication::translate("HomePage", "&Copy address"), QMessageBox::ActionRole);
    copy->setObjectName(QStringLiteral("CopyAddress"));
    box.setDefaultButton(copy);
    ModalSeam().RunDialog(box);
    // The button itself is compared because a custom button has no standard result code; closing
    // the box leaves the clipboard alone.
    if (box.clickedButton() == copy)
        QGuiApplication::clipboard()->setText(address);
}
