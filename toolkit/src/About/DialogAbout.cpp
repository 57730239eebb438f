#include "About/DialogAbout.h"

#include "About/BuildDate.h"
#include "Widgets/Widget.h"
#include "ui_DialogAbout.h"

namespace kivui {

DialogAbout::DialogAbout(QObject* parent)
    : QWidgetAction(parent)
    , m_pContentWidget(new Widget)
    , m_pUi(std::make_unique<Ui::AboutClass>())
{
    m_pUi->setupUi(m_pContentWidget);
    m_pContentWidget->setWindowTitle(tr("About"));
    m_pContentWidget->setFixedSize(288, 134);
    setDefaultWidget(m_pContentWidget);
    m_pContentWidget->setObjectName(QStringLiteral("AboutDialog_ID_FX_CANNOT_BE_MULTI"));

    m_pUi->m_labVersionValue->setText(tr(" v2.0.0.3") + QLatin1String(" Build") + QString::number(GetBuildDate()));

    connect(m_pUi->aboutbtn1, &QPushButton::clicked, this, &DialogAbout::siganlBtn1Clicked);
    connect(m_pUi->aboutbtn2, &QPushButton::clicked, this, &DialogAbout::siganlBtn2Clicked);
    connect(m_pUi->m_conerBtn, &QPushButton::clicked, this, &DialogAbout::signalConerBtnClicked);
}

DialogAbout::~DialogAbout()
{
    // The action would delete its default widget too; doing it here first
    // keeps the form's pointers from outliving the widgets they name.
    delete m_pContentWidget;
    m_pContentWidget = nullptr;
}

void DialogAbout::SetNameValue(const QString& value)
{
    m_pUi->m_labNameValue->setText(tr("Name: ") + value);
}

void DialogAbout::SetVersionValue(const QString& value)
{
    m_pUi->m_labVersionValue->setText(tr("Version: ") + value);
}

void DialogAbout::SetBtn1Text(const QString& text)
{
    m_pUi->aboutbtn1->setText(text);
}

void DialogAbout::SetBtn2Text(const QString& text)
{
    m_pUi->aboutbtn2->setText(text);
}

void DialogAbout::setConerText(const QString& text)
{
    m_pUi->m_conerBtn->setText(text);
}

// The lines follow what was asked of the buttons, not what is on screen, so
// the panel comes out the same whether it is set up before or after the menu
// first opens.
void DialogAbout::updateLines()
{
    const bool btn1 = !m_pUi->aboutbtn1->isHidden();
    const bool btn2 = !m_pUi->aboutbtn2->isHidden();
    m_pUi->aboutLine1->setVisible(btn1 || btn2);
    m_pUi->aboutLine2->setVisible(btn1 && btn2);
}

void DialogAbout::setBtn1Visible(bool visible)
{
    m_pUi->aboutbtn1->setVisible(visible);
    updateLines();
}

void DialogAbout::setBtn2Visible(bool visible)
{
    m_pUi->aboutbtn2->setVisible(visible);
    updateLines();
}

void DialogAbout::setBottomBtnsVisible(bool visible)
{
    m_pUi->aboutLine1->setVisible(visible);
    m_pUi->aboutLine2->setVisible(visible);
    m_pUi->aboutbtn1->setVisible(visible);
    m_pUi->aboutbtn2->setVisible(visible);
}

void DialogAbout::setConerBtnVisible(bool visible)
{
    m_pUi->m_conerBtn->setVisible(visible);
}

QWidget* DialogAbout::getContentWidget() const
{
    return m_pContentWidget;
}

void DialogAbout::focusOutEvent(QFocusEvent* /*event*/) { }

} // namespace kivui
