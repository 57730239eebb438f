#include "ToolTip/TipLabel.h"

#include "Core/LumoraLogging_p.h"
#include "Dialogs/TextBoxFit_p.h"
#include "ToolTip/TipKind_p.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QTextDocument>
#include <QTimerEvent>

#include <algorithm>

namespace kivui {

namespace {
// Offsets of Qt's own tool tip: below right of the point, or left of /
// above it when it does not fit.
const QPoint kBelowRight(2, 16);
const int kLeftGap = 2;
const int kAboveGap = 8;
// Between an input field and the tip that explains it.
const int kFieldGap = 2;
} // namespace

TipLabel::TipLabel(QWidget* parent, TipKind& kind)
    : QLabel(parent, Qt::ToolTip)
    , m_kind(kind)
{
    delete m_kind.instance;
    m_kind.instance = this;
}

void TipLabel::setUp(const QString& text)
{
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setPalette(m_kind.tipPalette());
    // A font registered under the kind's class name (ToolTip::SetFont) is
    // meant for these labels, whose own class names differ from it.
    const QFont registered = m_kind.font();
    if (registered != QApplication::font())
        setFont(registered);
    ensurePolished();
    setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    setFrameStyle(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft);
    setIndent(1);
    qApp->installEventFilter(this);
    setWindowOpacity(style()->styleHint(QStyle::SH_ToolTipLabel_Opacity, nullptr, this) / 255.0);
    setMouseTracking(true);
    ReuseTip(text);
}

TipLabel::~TipLabel()
{
    m_hideTimer.stop();
    m_expireTimer.stop();
    if (m_kind.instance == this)
        m_kind.instance = nullptr;
}

void TipLabel::ReuseTip(const QString& text)
{
    m_text = text;
    const QScreen* shownOn = screen();
    fitInto(shownOn ? shownOn->availableGeometry().size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    RestartExpireTimer();
}

QString TipLabel::tipText() const
{
    return m_text;
}

void TipLabel::fitInto(const QSize& room)
{
    const bool rich = Qt::mightBeRichText(m_text);
    const QFontMetrics metrics(font());
    QSize extra(1, 0);
    // Room for descenders that the size hint leaves out with such fonts.
    if (metrics.descent() == 2 && metrics.ascent() >= 11)
        ++extra.rheight();
    const QMargins margins = contentsMargins();
    const int around = margins.left() + margins.right() + 2 * margin() + std::max(indent(), 0) + extra.width();
    // A word wider than the screen may break anywhere: cut at the screen's
    // edge it would be lost.
    setText(rich ? m_text : BreakLongWords(m_text, metrics, room.width() - around));
    setWordWrap(rich);
    // Qt's own wrap width for a long text, never wider than the screen.
    setMaximumSize(room);
    QSize size = sizeHint() + extra;
    if (size.width() > room.width() && !wordWrap()) {
        setWordWrap(true);
        size = sizeHint() + extra;
    }
    if (wordWrap()) {
        size.setWidth(std::min(size.width(), room.width()));
        size.setHeight(heightForWidth(size.width() - extra.width()) + extra.height());
        // Taller than the screen: as wide as it, for fewer lines.
        if (size.height() > room.height() && size.width() < room.width()) {
            size.setWidth(room.width());
            size.setHeight(heightForWidth(size.width() - extra.width()) + extra.height());
        }
    }
    resize(size.boundedTo(room));
}

void TipLabel::RestartExpireTimer()
{
    m_expireTimer.start(m_kind.displayTimeFor(m_text), this);
    m_hideTimer.stop();
}

void TipLabel::hideTip()
{
    if (!m_hideTimer.isActive())
        m_hideTimer.start(m_kind.hideDelay, this);
}

void TipLabel::hideTipImmediately()
{
    close();
    deleteLater();
}

void TipLabel::setTipRect(QWidget* widget, const QRect& rect)
{
    if (!m_rect.isNull() && !widget) {
        qCWarning(lcWidgets, "%s::setTipRect: Cannot pass null widget if rect is set", m_kind.warningName);
        return;
    }
    m_widget = widget;
    m_rect = rect;
}

void TipLabel::setOwner(QWidget* window, const QWidget* field)
{
    m_owner = window;
    if (m_field != field) {
        // A deleted field sends no hide event: its tip would stay over
        // whatever takes its place.
        disconnect(m_fieldGone);
        m_fieldGone = field ? connect(field, &QObject::destroyed, this, &TipLabel::hideTipImmediately)
                            : QMetaObject::Connection();
    }
    m_field = field;
}

bool TipLabel::explains(const QWidget* field) const
{
    return field && m_field == field;
}

void TipLabel::followOwner()
{
    // A tip elsewhere than beside a field was placed for a point of the
    // window's old place; it no longer points at anything.
    if (!m_field) {
        hideTipImmediately();
        return;
    }
    // A field not shown yet is being laid out for its showing (hiding has
    // an event of its own). One shown goes where it is in sight, or the tip
    // goes with it.
    if (!m_field->isVisible())
        return;
    const QRect field = VisibleFieldArea(m_field);
    if (field.isEmpty())
        hideTipImmediately();
    else
        placeTip(QPoint(), m_widget, field);
}

bool TipLabel::fieldHasFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    return m_field && focus && (focus == m_field || m_field->isAncestorOf(focus));
}

bool TipLabel::holdsField(const QObject* object) const
{
    if (!m_field || !object->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(object);
    return widget == m_field || widget->isAncestorOf(m_field);
}

QRect TipLabel::VisibleFieldArea(const QWidget* field)
{
    if (!field->isVisible())
        return QRect();
    QRect area = field->rect();
    const QWidget* widget = field;
    while (!widget->isWindow()) {
        area.translate(widget->pos());
        widget = widget->parentWidget();
        area &= widget->rect();
    }
    return area.isEmpty() ? QRect() : QRect(widget->mapToGlobal(area.topLeft()), area.size());
}

void TipLabel::placeTip(const QPoint& pos, QWidget* widget)
{
    placeTip(pos, widget, QRect());
}

void TipLabel::placeTip(const QPoint& pos, QWidget* widget, const QRect& field)
{
    const bool forField = field.isValid();
    const QList<QScreen*> screens = QGuiApplication::screens();
    const int screen = getTipScreen(forField ? field.center() : pos, widget);
    if (screen < 0 || screen >= screens.size()) {
        move(forField ? field.bottomLeft() + QPoint(0, 1 + kFieldGap) : pos + kBelowRight);
        return;
    }
    const QRect available = screens.at(screen)->availableGeometry();
    fitInto(available.size());
    move(forField ? FieldTipPosition(field, size(), available) : TipPosition(pos, size(), available));
}

bool TipLabel::tipChanged(const QPoint& pos, const QString& text, QObject* object) const
{
    if (text != m_text || object != m_widget)
        return true;
    if (m_rect.isNull())
        return false;
    return !m_rect.contains(pos);
}

int TipLabel::getTipScreen(const QPoint& pos, QWidget* widget)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QVector<QRect> geometries;
    geometries.reserve(screens.size());
    for (const QScreen* screen : screens)
        geometries.append(screen->geometry());
    const int widgetScreen = widget ? screens.indexOf(widget->screen()) : -1;
    const int fallback = widgetScreen >= 0 ? widgetScreen : screens.indexOf(QGuiApplication::primaryScreen());
    return ScreenIndexAt(pos, geometries, fallback);
}

int TipLabel::ScreenIndexAt(const QPoint& pos, const QVector<QRect>& screenGeometries, int fallback)
{
    for (int i = 0; i < screenGeometries.size(); ++i) {
        if (screenGeometries.at(i).contains(pos))
            return i;
    }
    return fallback;
}

QPoint TipLabel::TipPosition(const QPoint& pos, const QSize& size, const QRect& available)
{
    const int left = available.x();
    const int top = available.y();
    const int right = available.x() + available.width();
    const int bottom = available.y() + available.height();

    QPoint p = pos + kBelowRight;
    if (p.x() + size.width() > right)
        p.rx() = pos.x() - kLeftGap - size.width();
    if (p.y() + size.height() > bottom)
        p.ry() = pos.y() - kAboveGap - size.height();
    if (p.y() < top)
        p.ry() = top;
    if (p.x() + size.width() > right)
        p.rx() = right - size.width();
    if (p.x() < left)
        p.rx() = left;
    if (p.y() + size.height() > bottom)
        p.ry() = bottom - size.height();
    return p;
}

QPoint TipLabel::FieldTipPosition(const QRect& field, const QSize& size, const QRect& available)
{
    const int right = available.x() + available.width();
    const int bottom = available.y() + available.height();

    // Shifted, never flipped to the other side of the field's left edge: a
    // field near the right of the screen keeps its tip under it, not over
    // its neighbours.
    int x = std::min(field.x(), right - size.width());
    x = std::max(x, available.x());

    const int below = field.y() + field.height() + kFieldGap;
    const int above = field.y() - kFieldGap - size.height();
    int y = below;
    if (below + size.height() > bottom)
        y = above >= available.y() ? above : bottom - size.height();
    y = std::max(y, available.y());
    return QPoint(x, y);
}

bool TipLabel::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        // The user went to another window. Not so when the tip's own window
        // became the active one: a click on a window that was not active
        // activates it, and that activation arrives after the click has
        // shown the tip (a refusal on Confirm, a slider's value).
        if (!m_owner || !m_owner->isActiveWindow())
            hideTipImmediately();
        break;
    case QEvent::Leave:
        // The user goes from Confirm to the field a tip explains; the tip
        // stays for that.
        if (!m_field)
            hideTip();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // The field moves, or what shows it (its window, a scroll area's
        // contents and viewport, its layout) moves or clips it anew.
        if (m_field ? holdsField(watched) : (m_owner && watched == m_owner.data()))
            followOwner();
        break;
    case QEvent::Show:
        // A field shown after its tip: the tip goes beside where it now is.
        if (holdsField(watched))
            followOwner();
        break;
    case QEvent::KeyPress: {
        // As Qt's own tip: any key but a modifier alone. The user mends the
        // field; a key it refuses explains itself again.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (m_field && (key < Qt::Key_Shift || key > Qt::Key_ScrollLock))
            hideTipImmediately();
        break;
    }
    case QEvent::FocusOut:
        // The user went on to another control: the tip explains nothing in
        // sight any more. A context menu of the field keeps it.
        if (m_field && watched->isWidgetType() && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason
            && !fieldHasFocus()) {
            const auto* widget = static_cast<const QWidget*>(watched);
            if (widget == m_field || m_field->isAncestorOf(widget))
                hideTipImmediately();
        }
        break;
    case QEvent::Hide:
        // Also a tab page switched away, or the field's window minimised.
        if (m_field ? holdsField(watched) : (m_owner && watched == m_owner.data()))
            hideTipImmediately();
        break;
    default:
        break;
    }
    return false;
}

void TipLabel::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_hideTimer.timerId() && event->timerId() != m_expireTimer.timerId())
        return;
    m_hideTimer.stop();
    m_expireTimer.stop();
    hideTipImmediately();
}

void TipLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (m_rect.isNull())
        return;
    QPoint pos = event->globalPos();
    if (m_widget)
        pos = m_widget->mapFromGlobal(pos);
    if (!m_rect.contains(pos))
        hideTip();
    QLabel::mouseMoveEvent(event);
}

void TipLabel::paintEvent(QPaintEvent* event)
{
    QStylePainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    if (m_kind.redPen)
        painter.setPen(Qt::red);
    painter.drawPrimitive(QStyle::PE_PanelTipLabel, option);
    painter.end();
    QLabel::paintEvent(event);
}

void TipLabel::resizeEvent(QResizeEvent* event)
{
    QStyleHintReturnMask frameMask;
    QStyleOption option;
    option.initFrom(this);
    if (style()->styleHint(QStyle::SH_ToolTip_Mask, &option, this, &frameMask))
        setMask(frameMask.region);
    QLabel::resizeEvent(event);
}

} // namespace kivui
