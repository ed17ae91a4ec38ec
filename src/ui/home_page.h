#pragma once
// The product's home page: an address that the settings file may set (section "Stylarix", key
// "HomePage"), opened by the system's handler for web addresses.

#include <QString>
#include <QUrl>

// The address from the settings file, or the built-in one when none is set. Only web
// addresses are taken: anything else would have the system open a file or run a program.
QUrl HomePageUrl();
// What the About box shows: the address without its scheme and final slash.
QString DisplayedHomePage(const QUrl& url);
// Opens the address; whether a browser took it is not examined.
void OpenHomePage();
