/*
 * Lays out a horizontal strip with no margins: previous arrow, an 8-pixel gap, the widget group,
 * another gap, and the next arrow. The arrows only ask the group to step. The group's index signal
 * then decides which arrows are enabled. The arrow icons are the skin's pictures recoloured to the
 * chooser's text colour, and they are rebuilt when the palette or style changes.
 */
#include "Widgets/WidgetChoosen.h"

#include "Button/PushButton.h"
#include "Widgets/CWidgetGroup.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QSpacerItem>

namespace kivui {

namespace {

const QString PreviousPicture = QStringLiteral(":/kivui/Timeslider/Images/Timeslider/MultiMoveLeft.png");
const QString NextPicture = QStringLiteral(":/kivui/Timeslider/Images/Timeslider/MultiMoveRight.png");

// The skin's arrow in one colour: the skin draws it light for the dark time
// line, where it reads faintly on the light ground a chooser stands on.
QPixmap tinted(const QPixmap& picture, const QColor& colour, qreal opacity)
{
    // A picture that failed to load is passed on null rather than painted on.
    if (picture.isNull())
        return picture;
    // It has the source's size and device pixel ratio and starts transparent, so only the arrow's
    // own pixels carry alpha.
    QPixmap result(picture.size());
    result.setDevicePixelRatio(picture.devicePixelRatio());
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setOpacity(opacity);
    painter.drawPixmap(0, 0, picture);
    painter.setOpacity(1);
    // SourceIn keeps each pixel's alpha from the drawn arrow and takes the colour from the fill.
    // At opacity 0.3, an opaque arrow pixel ends as the colour at alpha of about 77 of 255.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(result.rect(), colour);
    return result;
}

// The live arrow in the text colour; the one that leads nowhere faded to
// about a third of it, so the two tell apart on any ground.
QIcon arrowIcon(const QString& picture, const QColor& colour)
{
    const QPixmap pixmap(picture);
    QIcon icon;
    icon.addPixmap(tinted(pixmap, colour, 1), QIcon::Normal);
    icon.addPixmap(tinted(pixmap, colour, 0.3), QIcon::Disabled);
    return icon;
}

PushButton* arrowButton(QWidget* parent)
{
    auto* button = new PushButton(parent);
    // A fixed size, so extra width in the strip never goes to the arrows.
    button->setFixedSize(15, 32);
    return button;
}

QSpacerItem* gap()
{
    // The width of 8 is fixed; the height of 10 is only a hint, because the vertical policy is
    // Preferred.
    return new QSpacerItem(8, 10, QSizePolicy::Fixed, QSizePolicy::Preferred);
}

} // namespace

WidgetChoosen::WidgetChoosen(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
    , m_btnPrevious(arrowButton(this))
    , m_btnNext(arrowButton(this))
    , m_group(new CWidgetGroup(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_btnPrevious);
    m_layout->addItem(gap());
    m_layout->addWidget(m_group);
    m_layout->addItem(gap());
    m_layout->addWidget(m_btnNext);

    // The icons are set here from the current palette; changeEvent keeps them in step after that.
    updateArrows();
    connect(m_btnPrevious, &PushButton::clicked, this, &WidgetChoosen::OnPreviousGroup);
    connect(m_btnNext, &PushButton::clicked, this, &WidgetChoosen::OnNextGroup);
    connect(m_group, &CWidgetGroup::SignalUpdateGroupIndex, this, &WidgetChoosen::OnUpdateGroupIndex);
}

WidgetChoosen::~WidgetChoosen() = default;

void WidgetChoosen::updateArrows()
{
    // The Active colour is used for both icon states; the disabled look comes from the faded
    // pixmap, not from the palette.
    const QColor ink = palette().color(QPalette::Active, QPalette::WindowText);
    m_btnPrevious->setIcon(arrowIcon(PreviousPicture, ink));
    m_btnNext->setIcon(arrowIcon(NextPicture, ink));
}

void WidgetChoosen::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A sheet or a client may give the chooser another text colour.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        updateArrows();
}

void WidgetChoosen::AddWidget(QWidget* widget)
{
    m_group->AddWidget(widget);
}

void WidgetChoosen::SetWidgetVisible(QWidget* widget, bool visible)
{
    m_group->SetWidgetVisible(widget, visible);
}

CWidgetGroup* WidgetChoosen::group() const
{
    return m_group;
}

PushButton* WidgetChoosen::previousButton() const
{
    return m_btnPrevious;
}

PushButton* WidgetChoosen::nextButton() const
{
    return m_btnNext;
}

void WidgetChoosen::OnPreviousGroup()
{
    // The button states change only when the group answers with its index signal.
    m_group->PreviousGroup();
}

void WidgetChoosen::OnNextGroup()
{
    m_group->NextGroup();
}

void WidgetChoosen::OnUpdateGroupIndex(int iGroupCnt, int iGroupIndex)
{
    if (iGroupIndex < 0 && iGroupIndex > iGroupCnt) {
        m_btnPrevious->setEnabled(false);
        m_btnNext->setEnabled(false);
    } else if (iGroupIndex <= 1) {
        // The first window. With 3 groups at index 1, previous is off and next is on; with 1
        // group, both are off.
        m_btnPrevious->setEnabled(false);
        m_btnNext->setEnabled(iGroupCnt > 1);
    } else if (iGroupIndex == iGroupCnt) {
        // The last window, as in index 3 of 3: only previous leads anywhere.
        m_btnPrevious->setEnabled(true);
        m_btnNext->setEnabled(false);
    } else if (iGroupIndex < iGroupCnt) {
        // A middle window, such as 2 of 3, enables both arrows.
        m_btnPrevious->setEnabled(true);
        m_btnNext->setEnabled(true);
    }
}

} // namespace kivui
