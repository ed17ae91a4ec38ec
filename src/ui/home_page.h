#pragma once
// The product's home page: an address that the settings file may set (section "Stylarix", key
// "HomePage"), opened by the system's handler for web addresses.

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

// The address from the settings file, or the built-in one when none is set. Only web
// addresses are taken: anything else would have the system open a file or run a program.
QUrl HomePageUrl();
// What the About box shows: the address without its scheme and final slash.
QString DisplayedHomePage(const QUrl& url);
// Opens the address. When nothing takes it (no browser), a box over parent says so and shows
// the address, selectable and with a button that copies it.
void OpenHomePage(QWidget* parent = nullptr);
// What opens the address instead of the system's handler (tests); empty: the system's again.
void SetUrlOpener(std::function<bool(const QUrl&)> opener);
