/*
 * Builds a dialog title bar from a Designer form and shows or hides its standard buttons according
 * to flags. Each button click is only passed on as a signal. Visibility and the enabled state are
 * always set together, so the getters read both. Extra buttons go into their own row in the form
 * and are cleared from it on destruction.
 */
#include "Title/BaseTitle.h"

#include "ShareTools/LayoutFunction.h"
#include "ui_BaseTitle.h"

#include <QGuiApplication>

namespace kivui {
namespace {

// A hidden button is also disabled, so its shortcut or a programmatic click does nothing.
void showButton(QAbstractButton* button, bool showIt)
{
    button->setVisible(showIt);
    button->setEnabled(showIt);
}

bool buttonShown(const QAbstractButton* button)
{
    return button->isVisible() && button->isEnabled();
}

} // namespace

BaseTitle::BaseTitle(bool showApp, bool showOption, bool showMin, bool showMax, bool showClose, QWidget* parent)
    : FancyTitle(parent)
    , ui(std::make_unique<Ui::BaseTitle>())
{
    // Must run before any ui member is used; it creates every button and label named below.
    ui->setupUi(this);
    // The spacer only pushes the buttons to the right end: the title takes
    // the room first and ends in an ellipsis only where there is none.
    ui->horizontalSpacer->changeSize(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    // Until the owner gives one, the application's own icon.
    ui->btnApp->setIcon(QGuiApplication::windowIcon());
    // Applied after setupUi, overriding whatever visibility the form gave each button.
    showButton(ui->btnApp, showApp);
    showButton(ui->btnOption, showOption);
    showButton(ui->btnMin, showMin);
    showButton(ui->btnMax, showMax);
    showButton(ui->btnClose, showClose);

    // Forwarded only; nothing here minimises, maximises or closes a window.
    connect(ui->btnApp, &QToolButton::clicked, this, &BaseTitle::signalAppButtonClicked);
    connect(ui->btnOption, &QToolButton::clicked, this, &BaseTitle::signalOptionButtonClicked);
    connect(ui->btnMin, &QToolButton::clicked, this, &BaseTitle::signalMinButtonClicked);
    connect(ui->btnMax, &QToolButton::clicked, this, &BaseTitle::signalMaxButtonClicked);
    connect(ui->btnClose, &QToolButton::clicked, this, &BaseTitle::signalCloseButtonClicked);
}

// Delegates with all five buttons shown.
BaseTitle::BaseTitle(QWidget* parent)
    : BaseTitle(true, true, true, true, true, parent)
{
}

BaseTitle::~BaseTitle()
{
    // The extra buttons stay children of the title and die with it.
    clearLayout(ui->m_hlayoutCustomButtons);
}

bool BaseTitle::appButtonShow() const
{
    return buttonShown(ui->btnApp);
}

bool BaseTitle::optionButtonShow() const
{
    return buttonShown(ui->btnOption);
}

bool BaseTitle::minButtonShow() const
{
    return buttonShown(ui->btnMin);
}

bool BaseTitle::maxButtonShow() const
{
    return buttonShown(ui->btnMax);
}

bool BaseTitle::closeButtonShow() const
{
    return buttonShown(ui->btnClose);
}

void BaseTitle::setAppButtonShow(bool showIt)
{
    showButton(ui->btnApp, showIt);
    emit signalAppButtonShowChanged(showIt);
}

void BaseTitle::setOptionButtonShow(bool showIt)
{
    showButton(ui->btnOption, showIt);
    emit signalOptionButtonShowChanged(showIt);
}

void BaseTitle::setMinButtonShow(bool showIt)
{
    showButton(ui->btnMin, showIt);
    emit signalMinButtonShowChanged(showIt);
}

void BaseTitle::setMaxButtonShow(bool showIt)
{
    showButton(ui->btnMax, showIt);
    emit signalMaxButtonShowChanged(showIt);
}

void BaseTitle::setCloseButtonShow(bool showIt)
{
    showButton(ui->btnClose, showIt);
    emit signalCloseButtonShowChanged(showIt);
}

QString BaseTitle::title() const
{
    return ui->labelTitle->text();
}

void BaseTitle::setTitle(const QString& title)
{
    ui->labelTitle->setText(title);
    emit signalTitleChanged(title);
}

void BaseTitle::setTitleIcon(const QIcon& icon)
{
    // Changes the application button's icon only, not the window's icon.
    ui->btnApp->setIcon(icon);
}

void BaseTitle::addCustomButton(QAbstractButton* btn)
{
    // A null button is ignored; addWidget makes the title the button's parent.
    if (btn)
        ui->m_hlayoutCustomButtons->addWidget(btn);
}

void BaseTitle::clearLayout(QBoxLayout* layout)
{
    // Delegates all the work to LayoutFunction::RemoveAllItem.
    LayoutFunction::RemoveAllItem(layout);
}

} // namespace kivui
