/*
 * Adds menu entries whose only content is a picture. AddLanguageAction gives each entry blank text
 * wide enough for its picture, so QMenu sizes the row to fit. paintEvent lets QMenu draw the rows,
 * then paints each visible CLanguageAction's picture over its row, right of the icon column.
 */
#include "Menu/LanguageMenu.h"

#include "Menu/CLanguageAction.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

namespace kivui {

LanguageMenu::LanguageMenu(QWidget* parent)
    : Menu(parent)
{
}

LanguageMenu::LanguageMenu(const QString& title, QWidget* parent)
    : Menu(title, parent)
{
}

LanguageMenu::~LanguageMenu() = default;

CLanguageAction* LanguageMenu::AddLanguageAction(const QPixmap& pixmap)
{
    auto* action = new CLanguageAction(this);
    QStyleOptionMenuItem option;
    initStyleOption(&option, action);
    const QFontMetrics& metrics = option.fontMetrics;

    // The entry shows no text of its own: blanks make it as wide as the picture.
    const int flags = Qt::TextSingleLine | Qt::TextShowMnemonic;
    const QString blanks = QStringLiteral("  ");
    QString text;
    int width = 0;
    // For a picture 60 pixels wide and a font where a pair of blanks measures 8, the width grows
    // 8, 16, … 64, so the text ends as eight pairs.
    while (width < pixmap.width()) {
        text += blanks;
        const int wider = metrics.boundingRect(QRect(), flags, text).width();
        if (wider <= width)
            break; // a font without width for blanks; never loop forever
        width = wider;
    }
    action->setText(text);
    action->SetBackgroundPixmap(pixmap);
    addAction(action);
    return action;
}

CLanguageAction* LanguageMenu::AddLanguageAction(const QIcon& icon, const QPixmap& pixmap)
{
    CLanguageAction* action = AddLanguageAction(pixmap);
    action->setIcon(icon);
    return action;
}

QRect LanguageMenu::pictureRect(CLanguageAction* action)
{
    const QRect item = actionGeometry(action);
    QStyleOptionMenuItem option;
    initStyleOption(&option, action);
    // The picture starts past an icon column at least 12 wide plus a 5-pixel gap. With the item at
    // left 0, a maxIconWidth of 16 puts it at 21, and a maxIconWidth of 0 puts it at 17.
    const int left = item.left() + qMax(option.maxIconWidth, 12) + 5;
    const QRect logical(QPoint(left, item.top()), QPoint(item.right(), item.bottom()));
    // visualRect mirrors the rectangle within the item for right-to-left layouts.
    return QStyle::visualRect(layoutDirection(), item, logical);
}

void LanguageMenu::paintEvent(QPaintEvent* event)
{
    QMenu::paintEvent(event);
    // The painter is opened after QMenu has painted, so the pictures lie over the rows and the
    // blank text.
    QPainter painter(this);
    const QList<QAction*> entries = actions();
    for (QAction* entry : entries) {
        auto* action = qobject_cast<CLanguageAction*>(entry);
        if (!action || !action->isVisible())
            continue;
        painter.drawPixmap(pictureRect(action).topLeft(), action->GetBackgroundPixmap());
    }
}

} // namespace kivui
