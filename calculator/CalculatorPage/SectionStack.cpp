#include "CalculatorPage/SectionStack.h"

#include <QLayout>

SectionStack::SectionStack(QWidget* parent)
    : QStackedWidget(parent)
{
}

int SectionStack::adoptPages()
{
    int added = 0;
    const QList<QWidget*> children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* page : children) {
        if (indexOf(page) >= 0)
            continue;
        // The stack shows the first page it gets, and Qt lays out a widget it
        // shows at once, measuring every text of it, even while the window is
        // still being built off screen. Showing the page or the window later
        // lays it out anyway; until then its layout stays switched off.
        QLayout* layout = page->layout();
        const bool deferLayout = layout && layout->isEnabled() && !window()->isVisible();
        if (deferLayout)
            layout->setEnabled(false);
        addWidget(page);
        if (deferLayout)
            layout->setEnabled(true);
        ++added;
    }
    return added;
}
