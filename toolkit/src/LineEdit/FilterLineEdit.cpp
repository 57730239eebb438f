/*
 * Sets up the right-hand button as a clear button that hides itself while the field is empty, and
 * raises SignalFilterChanged only when the text differs from the last text reported.
 */
#include "LineEdit/FilterLineEdit.h"

#include <QIcon>

namespace kivui {

FilterLineEdit::FilterLineEdit(QWidget* parent)
    : FancyLineEdit(parent)
    , m_strLastFilterText(text())
{
    const QIcon clearIcon = QIcon::fromTheme(
        QStringLiteral("edit-clear"), QIcon(QStringLiteral(":/kivui/LineEdit/Images/LineEdit/EditClear.png")));
    // The theme's icon when there is one, otherwise the bundled image, drawn at 16 pixels.
    SetButtonPixmap(Right, clearIcon.pixmap(16, QIcon::Normal, QIcon::Off));
    SetButtonVisible(Right, true);
    setPlaceholderText(tr("Filter"));
    SetButtonToolTip(Right, tr("Clear Text"));
    SetAutoHideButton(Right, true);
    connect(this, &FancyLineEdit::SignalRightButtonClicked, this, &QLineEdit::clear);
    connect(this, &QLineEdit::textChanged, this, &FilterLineEdit::OnTextChanged);
}

void FilterLineEdit::OnTextChanged()
{
    const QString current = text();
    // The last text is seeded from the text at construction.
    if (current == m_strLastFilterText)
        return;
    m_strLastFilterText = current;
    emit SignalFilterChanged(current);
}

} // namespace kivui
