#include "window_states.h"

#include <QAction>
#include <QWidget>

namespace {
// What a state does to a control: switch it on or off, or leave it as it is.
enum S : char { Off, On, Keep };

struct ControlStates {
    const char* Name;
    // Enabled and visible, in the order of TWindowState.
    S Enabled[3];
    S Visible[3];
};

// The tablet list is switched on once its tablets are listed; the application list and the
// image follow the loaded file.
constexpr ControlStates Table[] = {
    //                 enabled: loaded file none   visible: loaded file none
    {"PMCopy", {On, Keep, Off}, {Keep, Keep, Keep}},
    {"PMPaste", {Off, Keep, Off}, {Keep, Keep, Keep}},
    {"PMAll", {On, Keep, Off}, {Keep, Keep, Keep}},
    {"PMShape", {On, Keep, Off}, {Keep, Keep, Keep}},
    {"PMCopyText", {On, Keep, Off}, {Keep, Keep, Keep}},
    {"PMPasteText", {On, Keep, Off}, {Keep, Keep, Keep}},
    {"PMExport", {On, Keep, Off}, {Keep, Keep, Keep}},
    {"PMImport", {On, Keep, Off}, {Keep, Keep, Keep}},
    {"ComboBox", {On, Keep, Off}, {Keep, Keep, Keep}},
    {"CBoxTablet", {Off, Keep, Off}, {Keep, Keep, Keep}},
    {"BtApply", {On, Off, Off}, {On, Off, On}},
    {"BtFileSave", {Keep, On, Off}, {Off, On, Off}},
    {"Image", {On, Keep, Off}, {Keep, Keep, Keep}},
    {"BtReset", {On, Keep, Off}, {Keep, Keep, Keep}},
    {"PMEditor", {On, Keep, Off}, {Keep, Keep, Keep}},
    {"PNMRestrict", {On, Keep, Off}, {Keep, Keep, Keep}},
    {"PNMMaintain", {On, Keep, Off}, {Keep, Keep, Keep}},
    {"PNMDisable", {On, Keep, Off}, {Keep, Keep, Keep}},
    {"MenuMBCreate", {On, Off, Off}, {Keep, Keep, Keep}},
    {"BtSaveFileM", {On, Keep, Off}, {Keep, Keep, Keep}},
    {"MenuMBRestore", {On, Off, Off}, {Keep, Keep, Keep}},
    {"MenuMSaveAs", {On, Keep, Off}, {Keep, Keep, Keep}},
    {"MenuMHistory", {On, Keep, Off}, {Keep, Keep, Keep}},
    {"MenuMExportAll", {On, Keep, Off}, {Keep, Keep, Keep}},
    {"MenuMImportAll", {On, Keep, Off}, {Keep, Keep, Keep}},
};

template <class Control>
void Set(Control* control, S enabled, S visible)
{
    if (enabled != Keep)
        control->setEnabled(enabled == On);
    if (visible != Keep)
        control->setVisible(visible == On);
}
} // namespace

void ApplyWindowState(QObject* window, TWindowState state)
{
    const int i = int(state);
    for (const ControlStates& c : Table) {
        const QString name = QLatin1String(c.Name);
        if (auto* widget = window->findChild<QWidget*>(name))
            Set(widget, c.Enabled[i], c.Visible[i]);
        else if (auto* action = window->findChild<QAction*>(name))
            Set(action, c.Enabled[i], c.Visible[i]);
    }
}
