#include "Switch/Switch.h"

#include "ShareTools/ShareTools.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>

namespace kivui {
namespace {

const char* const OnState = "ON";
const char* const OffState = "OFF";

} // namespace

Switch::Switch(QWidget* parent)
    : Widget(parent)
    , m_bOn(true)
{
    construct();
}

Switch::Switch(bool on, QWidget* parent)
    : Widget(parent)
    , m_bOn(on)
{
    construct();
}

Switch::~Switch() = default;

void Switch::construct()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Switcher"));
    resize(150, 23);
    initUI();
    m_btnON->setChecked(m_bOn);
    m_btnOFF->setChecked(!m_bOn);
    // On the click, not the toggle: a button goes on with its own work after
    // it reports a toggle, and a client's slot on the switch's signals may
    // delete the switch with its buttons. A click (mouse, Space, Return in a
    // dialog) is the last thing a button reports.
    connect(m_btnON, &QPushButton::clicked, this, &Switch::onBtnsToggled);
    connect(m_btnOFF, &QPushButton::clicked, this, &Switch::onBtnsToggled);
}

void Switch::initUI()
{
    if (m_pLayout)
        return;
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_pLayout->setSpacing(0);
    m_pLayout->setContentsMargins(0, 0, 0, 0);

    m_btnON = new QPushButton(this);
    m_btnON->setObjectName(QStringLiteral("m_btnON"));
    m_btnON->setCheckable(true);
    m_pLayout->addWidget(m_btnON);

    m_btnOFF = new QPushButton(this);
    m_btnOFF->setObjectName(QStringLiteral("m_btnOFF"));
    m_btnOFF->setCheckable(true);
    m_pLayout->addWidget(m_btnOFF);

    retranslateUi();
}

void Switch::retranslateUi()
{
    // Fixed texts: the switch itself names no state; callers put their own
    // (translated) words on the buttons.
    m_btnON->setText(QLatin1String(OnState));
    m_btnOFF->setText(QLatin1String(OffState));
}

QString Switch::checked() const
{
    return QLatin1String(m_bOn ? OnState : OffState);
}

void Switch::setChecked(const QString& state)
{
    const bool on = state.toUpper() == QLatin1String(OnState);
    if (on == m_bOn)
        return;
    m_bOn = on;
    // A client's slot may delete the switch, or change its state again: then
    // the rest of this change is not reported.
    const QPointer<Switch> alive(this);
    const auto goesOn = [&] { return alive && m_bOn == on; };
    emit checkedChanged(checked());
    if (!goesOn())
        return;
    emit signalSwitch(on);
    if (!goesOn())
        return;
    if (on)
        emit signalON();
    else
        emit signalOFF();
}

void Switch::setOnText(const QString& text)
{
    m_btnON->setText(text);
}

void Switch::setOffText(const QString& text)
{
    m_btnOFF->setText(text);
}

void Switch::setOnIcon(const QIcon& icon, int size)
{
    m_btnON->setIcon(icon);
    m_btnON->setIconSize(QSize(size, size));
}

void Switch::setOffIcon(const QIcon& icon, int size)
{
    m_btnOFF->setIcon(icon);
    m_btnOFF->setIconSize(QSize(size, size));
}

void Switch::setSwitch(bool on)
{
    {
        const QSignalBlocker blockOn(m_btnON);
        const QSignalBlocker blockOff(m_btnOFF);
        m_btnON->setChecked(on);
        m_btnOFF->setChecked(!on);
    }
    // The signals of the change may delete the switch.
    const QPointer<Switch> alive(this);
    setProperty("checked", QString::fromLatin1(on ? OnState : OffState));
    if (!alive)
        return;
    ShareTools::reloadStyle() << this << m_btnON << m_btnOFF;
    update();
}

void Switch::switchOn()
{
    setSwitch(true);
}

void Switch::switchOff()
{
    setSwitch(false);
}

void Switch::onBtnsToggled(bool /*check*/)
{
    // Whatever the button's new state: a click on the pressed button
    // un-checks it, and setSwitch() presses it again without a change of state.
    if (sender() == m_btnON)
        setSwitch(true);
    else if (sender() == m_btnOFF)
        setSwitch(false);
}

void Switch::resizeEvent(QResizeEvent* event)
{
    const int height = event->size().height();
    m_btnON->setFixedHeight(height);
    m_btnOFF->setFixedHeight(height);
    Widget::resizeEvent(event);
}

} // namespace kivui
