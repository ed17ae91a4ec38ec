/*
 * Sets label texts and resizes a label to its size hint when its dynamic property "autoSize" is
 * true.
 */
#include "label_text.h"

#include <QLabel>

namespace {
void Fit(QLabel* label)
{
    if (label->property("autoSize").toBool())
        label->resize(label->sizeHint());
}
} // namespace

void SetLabelText(QLabel* label, const QString& text)
{
    label->setText(text);
    Fit(label);
}

void FitAutoSizeLabels(QWidget* window)
{
    for (QLabel* label : window->findChildren<QLabel*>())
        Fit(label);
}
