/*
 * Draws the toolkit's flat menu look and builds frameless pop-up menus. CCustomStyle wraps another
 * style: it sets the small icon size and the menu panel width, paints the frame of menus named
 * "CustomMenu" from a picture cut by _DrawNinePatch, and draws every menu item itself in
 * _DrawMenuItem. Every other element goes to the wrapped style. PlaneMenu only sets window flags
 * and a name in Init, which both constructors call. Its addMenu overloads create sub-menus of the
 * same class, parented to the menu that holds them.
 */
#include "Menu/PlaneMenu.h"

#include <QPainter>
#include <QStyleOptionMenuItem>
#include <qdrawutil.h>

namespace kivui {
namespace {

// Colours of the custom menu style.
const QColor colItemBg(244, 244, 244);
const QColor colItemHighlight(209, 230, 255);
const QColor colSeparator(223, 223, 223);
const QColor colText(85, 85, 85);
const QColor colDisText(153, 153, 153);
const QColor colIndicatorArrow(156, 156, 156);

// Where the nine-patch source is cut, on both axes.
const int PatchFirstCut = 10;
const int PatchSecondCut = 19;

// Averages the two colours channel by channel and drops alpha, so the result is opaque. It fills
// the checked icon's panel when the item is also highlighted.
QColor mixed(const QColor& a, const QColor& b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// The three spans of one axis: [0, first), [first, second), [second, total).
struct PatchSpans
{
    // End of the first span and start of the middle one.
    int first;
    // End of the middle span; the last span runs from here to total.
    int second;
    int total;
};

} // namespace

QPixmap _DrawNinePatch(const QSize& size, const QPixmap& source)
{
    // An empty size gives a null picture. A missing source gives a transparent picture of the full
    // size.
    if (size.isEmpty())
        return QPixmap();
    QPixmap target(size);
    target.fill(Qt::transparent);
    if (source.isNull())
        return target;

    QPainter painter(&target);
    // A source too small to hold both cuts is stretched whole over the target.
    if (source.width() < PatchSecondCut || source.height() < PatchSecondCut) {
        painter.drawPixmap(target.rect(), source);
        return target;
    }
    // Width and height of the right and bottom edge pieces, copied unscaled into the target.
    const int endWidth = source.width() - PatchSecondCut;
    const int endHeight = source.height() - PatchSecondCut;
    const PatchSpans sourceX { PatchFirstCut, PatchSecondCut, source.width() };
    const PatchSpans sourceY { PatchFirstCut, PatchSecondCut, source.height() };
    // Example: a 30-pixel source has an 11-pixel end. A 100-pixel target then spans [0,10),
    // [10,89) and [89,100), so the 9-pixel middle stretches to 79.
    const PatchSpans targetX { PatchFirstCut, qMax(PatchFirstCut, size.width() - endWidth), size.width() };
    const PatchSpans targetY { PatchFirstCut, qMax(PatchFirstCut, size.height() - endHeight), size.height() };

    // Maps piece index 0, 1 or 2 to its (start, length) on one axis.
    auto span = [](const PatchSpans& spans, int index) {
        const int start = index == 0 ? 0 : index == 1 ? spans.first : spans.second;
        const int end = index == 0 ? spans.first : index == 1 ? spans.second : spans.total;
        return qMakePair(start, end - start);
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto tx = span(targetX, column);
            const auto ty = span(targetY, row);
            // Skips pieces with no room. Example: a 15-pixel target gets second = max(10, 4) = 10,
            // so the middle column is skipped and the 11-pixel end piece is squeezed into [10,15).
            if (tx.second <= 0 || ty.second <= 0)
                continue;
            const auto sx = span(sourceX, column);
            const auto sy = span(sourceY, row);
            painter.drawPixmap(QRect(tx.first, ty.first, tx.second, ty.second), source,
                QRect(sx.first, sy.first, sx.second, sy.second));
        }
    }
    return target;
}

const char* const PlaneMenu::CCustomStyle::FramePicturePath
    = ":/CommonSkin/Other/Images/Public/Control/Other/box-shadow.png";

PlaneMenu::CCustomStyle::CCustomStyle(QStyle* style)
    : QProxyStyle(style)
    , m_framePicture(QString::fromLatin1(FramePicturePath))
{
}

PlaneMenu::CCustomStyle::~CCustomStyle() = default;

// Menu icons come out 12 pixels and the menu panel frame 6 pixels wide; every other metric comes
// from the wrapped style.
int PlaneMenu::CCustomStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_SmallIconSize:
        return 12;
    case PM_MenuPanelWidth:
        return 6;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void PlaneMenu::CCustomStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // The nine-patch picture is rebuilt at the frame's size on every paint.
    if (element == PE_FrameMenu && !m_framePicture.isNull() && widget
        && widget->objectName() == QLatin1String("CustomMenu")) {
        painter->drawPixmap(option->rect, _DrawNinePatch(option->rect.size(), m_framePicture));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void PlaneMenu::CCustomStyle::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // Every menu item, separators included, is drawn here; the wrapped style never draws an item.
    if (element == CE_MenuItem) {
        _DrawMenuItem(option, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void PlaneMenu::CCustomStyle::_DrawMenuItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // Options of any other kind draw nothing.
    if (!item)
        return;

    const QRect rect = item->rect;
    const Qt::LayoutDirection direction = item->direction;
    const bool rightToLeft = direction == Qt::RightToLeft;
    // Restored on both the separator and the item return paths, so font, pen, brush and
    // antialiasing do not leak to the caller's painter.
    painter->save();
    painter->fillRect(rect, colItemBg);

    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        int left = rect.left() + 5;
        int right = rect.right() - 5;
        // A separator with text draws the text at the leading side. The line then starts 5 pixels
        // past the text's end, on the left or the right depending on direction.
        if (!item->text.isEmpty()) {
            painter->setFont(item->font);
            painter->setPen(colText);
            const QRect textRect = rect.adjusted(5, 0, -5, 0);
            painter->drawText(
                textRect, int(QStyle::visualAlignment(direction, Qt::AlignLeft)) | Qt::AlignVCenter, item->text);
            const int textWidth = QFontMetrics(item->font).horizontalAdvance(item->text) + 5;
            if (rightToLeft)
                right -= textWidth;
            else
                left += textWidth;
        }
        // The line is drawn across the vertical middle of the row.
        const int middle = rect.top() + rect.height() / 2;
        painter->setPen(colSeparator);
        painter->drawLine(left, middle, right, middle);
        painter->restore();
        return;
    }

    const bool enabled = item->state & State_Enabled;
    // A disabled item never shows the highlight, even when its state says selected.
    const bool selected = enabled && (item->state & State_Selected);
    if (selected)
        painter->fillRect(rect, colItemHighlight);

    // The icon or check column is at least 20 pixels wide and starts 4 pixels in. visualRect
    // mirrors it to the right side in right-to-left menus.
    const int checkWidth = qMax(item->maxIconWidth, 20);
    const QRect checkColumn
        = visualRect(direction, rect, QRect(rect.left() + 4, rect.top(), checkWidth, rect.height()));
    const bool checked = item->checked;
    if (!item->icon.isNull()) {
        // A checked item with an icon shows a sunken one-pixel panel behind the icon instead of a
        // check mark.
        if (checked) {
            QPalette palette = item->palette;
            palette.setColor(QPalette::Button, selected ? mixed(colItemBg, colItemHighlight) : colItemBg);
            const QBrush fill = palette.brush(QPalette::Button);
            qDrawShadePanel(painter, checkColumn, palette, true, 1, &fill);
        }
        const int iconSize = proxy()->pixelMetric(PM_SmallIconSize, option, widget);
        const QIcon::Mode mode = !enabled ? QIcon::Disabled : selected ? QIcon::Active : QIcon::Normal;
        const QPixmap picture = item->icon.pixmap(iconSize, mode, checked ? QIcon::On : QIcon::Off);
        // Sized in device-independent pixels, so a high-resolution icon is centred at its logical
        // size.
        QRect pictureRect(QPoint(0, 0), picture.size() / picture.devicePixelRatio());
        pictureRect.moveCenter(checkColumn.center());
        painter->drawPixmap(pictureRect.topLeft(), picture);
    } else if (item->checkType == QStyleOptionMenuItem::NonExclusive) {
        QStyleOptionButton box;
        box.QStyleOption::operator=(*option);
        box.rect = visualRect(direction, rect, QRect(rect.left() + 7, rect.top() + (rect.height() - 14) / 2, 14, 14));
        box.state = (item->state & State_Enabled) | (checked ? State_On : State_Off);
        proxy()->drawPrimitive(PE_IndicatorCheckBox, &box, painter, widget);
    }

    QString text = item->text;
    // Example: with maxIconWidth 12, checkWidth is 20 and the text starts 27 pixels in. The text
    // area ends 14 pixels plus the shortcut width before the right edge, with 8 pixels kept above
    // and below.
    const int textLeft = rect.left() + checkWidth + 7;
    const int textRight = rect.right() - 14 - item->tabWidth;
    const QRect logicalText(QPoint(textLeft, rect.top() + 8), QPoint(textRight, rect.bottom() - 8));
    int flags = Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
    // Mnemonic underlines are hidden unless the style asks for underlined shortcuts.
    if (!proxy()->styleHint(SH_UnderlineShortcut, item, widget))
        flags |= Qt::TextHideMnemonic;
    QFont font = item->font;
    if (item->menuItemType == QStyleOptionMenuItem::DefaultItem)
        font.setWeight(QFont::Bold);
    painter->setFont(font);
    painter->setPen(enabled ? colText : colDisText);

    // Text after a tab is the shortcut. It is drawn from just past the text area to the item's
    // right edge, and only the part before the tab remains as the label.
    const int tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        const QRect shortcutRect(
            QPoint(logicalText.right() + 1, logicalText.top()), QPoint(rect.right(), logicalText.bottom()));
        painter->drawText(visualRect(direction, rect, shortcutRect),
            flags | int(QStyle::visualAlignment(direction, Qt::AlignLeft)), text.mid(tab + 1));
        text.truncate(tab);
    }
    painter->drawText(
        visualRect(direction, rect, logicalText), flags | int(QStyle::visualAlignment(direction, Qt::AlignLeft)), text);

    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        // Example: a 24-pixel row gets a 10-pixel arrow box whose last column is 3 pixels inside
        // the right edge and whose top is 7 pixels down. The arrow points left in right-to-left
        // menus.
        const int side = (rect.height() - 4) / 2;
        const QRect logicalArrow(rect.right() - 3 - side + 1, rect.top() + (rect.height() - side) / 2, side, side);
        const QRect arrow = visualRect(direction, rect, logicalArrow);
        QPolygon triangle;
        if (rightToLeft)
            triangle << QPoint(arrow.right(), arrow.top()) << QPoint(arrow.left(), arrow.center().y())
                     << QPoint(arrow.right(), arrow.bottom());
        else
            triangle << QPoint(arrow.left(), arrow.top()) << QPoint(arrow.right(), arrow.center().y())
                     << QPoint(arrow.left(), arrow.bottom());
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(colIndicatorArrow);
        painter->drawPolygon(triangle);
    }
    painter->restore();
}

PlaneMenu::PlaneMenu(QWidget* parent)
    : QMenu(parent)
{
    Init();
}

PlaneMenu::PlaneMenu(const QString& title, QWidget* parent)
    : QMenu(title, parent)
{
    Init();
}

PlaneMenu::~PlaneMenu() = default;

void PlaneMenu::Init()
{
    // Replaces the window flags QMenu chose, leaving only Popup and no system frame.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground, true);
    setObjectName(QStringLiteral("Menu"));
}

QAction* PlaneMenu::addMenu(PlaneMenu* menu)
{
    // The given menu is appended as it is; QMenu::addMenu does not reparent it.
    return QMenu::addMenu(menu);
}

PlaneMenu* PlaneMenu::addMenu(const QString& title)
{
    // Parented to this menu, which deletes it. QMenu::addMenu creates the action that opens it.
    auto* menu = new PlaneMenu(title, this);
    QMenu::addMenu(menu);
    return menu;
}

PlaneMenu* PlaneMenu::addMenu(const QIcon& icon, const QString& title)
{
    auto* menu = new PlaneMenu(title, this);
    menu->setIcon(icon);
    QMenu::addMenu(menu);
    return menu;
}

bool PlaneMenu::event(QEvent* event)
{
    // Every event goes to QMenu unchanged.
    return QMenu::event(event);
}

} // namespace kivui
