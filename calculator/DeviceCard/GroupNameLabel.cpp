#include "DeviceCard/GroupNameLabel.h"

#include "ShareFunction/ShareFunction.h"

#include <QEvent>
#include <QFontMetrics>
#include <QRegularExpression>

#include <algorithm>

namespace NM_Stovix {
namespace {

const QChar Ellipsis(0x2026);

// The group number that closes every group name, "(N)"; empty if there is none.
QString groupNumberSuffix(const QString& name)
{
    static const QRegularExpression suffix(QStringLiteral("\\(\\d+\\)$"));
    return suffix.match(name).captured();
}

} // namespace

GroupNameLabel::GroupNameLabel(QWidget* parent)
    : QLabel(parent)
{
    // Typed by the user: shown as written, never taken for markup.
    setTextFormat(Qt::PlainText);
}

void GroupNameLabel::setName(const QString& name)
{
    m_name = name;
    showElided();
    updateGeometry();
}

QString GroupNameLabel::elidedName(const QString& name, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(name) <= width)
        return name;
    const QString suffix = groupNumberSuffix(name);
    const QString base = name.left(name.size() - suffix.size());
    QString shown = metrics.elidedText(base, Qt::ElideRight, std::max(0, width - metrics.horizontalAdvance(suffix)));
    // Too narrow even for the ellipsis: it still marks the cut.
    if (!shown.endsWith(Ellipsis) && shown != base)
        shown = Ellipsis;
    return shown + suffix;
}

QSize GroupNameLabel::sizeHint() const
{
    return QSize(ShareFunction::wholeTextWidth(this, m_name), QLabel::sizeHint().height());
}

QSize GroupNameLabel::minimumSizeHint() const
{
    const QString least = Ellipsis + groupNumberSuffix(m_name);
    return QSize(
        std::min(sizeHint().width(), ShareFunction::wholeTextWidth(this, least)), QLabel::minimumSizeHint().height());
}

void GroupNameLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    showElided();
}

void GroupNameLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        showElided();
        updateGeometry();
    }
}

void GroupNameLabel::showElided()
{
    // The room for the text: the width less what the label takes around any text.
    const QString shown = elidedName(m_name, fontMetrics(), width() - ShareFunction::wholeTextWidth(this, QString()));
    if (text() != shown)
        setText(shown);
}

} // namespace NM_Stovix
