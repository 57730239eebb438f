#include "DeviceEditor/NoteLabel.h"

#include <QResizeEvent>

namespace NM_Stovix {

NoteLabel::NoteLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

bool NoteLabel::hasHeightForWidth() const
{
    return false;
}

QSize NoteLabel::sizeHint() const
{
    return QSize(QLabel::sizeHint().width(), heightForWidth(width()));
}

QSize NoteLabel::minimumSizeHint() const
{
    return QSize(QLabel::minimumSizeHint().width(), heightForWidth(width()));
}

void NoteLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    // Another width wraps the text on another number of lines; and a layout
    // that asked for the lines at another width than it gave gets the lines
    // at this one.
    if (heightForWidth(event->size().width()) != heightForWidth(event->oldSize().width())
        || height() != heightForWidth(width()))
        updateGeometry();
}

} // namespace NM_Stovix
