#include "CheckRadio/RadioEditComb.h"

#include "CheckRadio/RadioButton.h"
#include "Label/Label.h"
#include "LineEdit/ValidateLineEdit.h"
#include "ShareTools/ShareTools.h"
#include "ToolTip/ToolTip.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSpacerItem>

namespace kivui {
namespace {

const int PartMinimumWidth = 90;

} // namespace

RadioEditComb::RadioEditComb(QWidget* parent)
    : QFrame(parent)
{
    construct();
}

RadioEditComb::RadioEditComb(const QString& text, QWidget* parent)
    : QFrame(parent)
{
    construct();
    SetText(text);
}

RadioEditComb::~RadioEditComb() = default;

void RadioEditComb::construct()
{
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);

    m_pRadioButton = new RadioButton(this);
    m_pRadioButton->setObjectName(QStringLiteral("m_pRadioButton"));
    m_pRadioButton->setMinimumWidth(PartMinimumWidth);

    m_pLineEdit = new ValidateLineEdit(this);
    m_pLineEdit->setObjectName(QStringLiteral("m_pLineEdit"));
    m_pLineEdit->setMinimumWidth(PartMinimumWidth);
    m_pLineEdit->installEventFilter(this);

    m_pLabel = new Label(this);
    m_pLabel->setObjectName(QStringLiteral("m_pLabel"));
    m_pLabel->setMinimumWidth(PartMinimumWidth);

    m_pLayout->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_pLayout->addWidget(m_pRadioButton);
    m_pLayout->addWidget(m_pLineEdit);
    m_pLayout->addWidget(m_pLabel);
    m_pLayout->addItem(new QSpacerItem(5, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    connect(m_pRadioButton, &QAbstractButton::clicked, this, &RadioEditComb::OnSetSelected);
    connect(m_pLineEdit, &LineEdit::SignalFocusIn, this, &RadioEditComb::OnSetSelected);
    connect(m_pLineEdit, &ValidateLineEdit::SignalTextChanged, this, &RadioEditComb::OnSetText);
}

void RadioEditComb::SetShowOption(ShowOption option)
{
    if (option == m_eShowOption || option == ShowAll)
        return;
    m_eShowOption = option;

    QWidget* shown = nullptr;
    switch (option) {
    case ShowRadio:
        shown = m_pRadioButton;
        break;
    case ShowEdit:
        shown = m_pLineEdit;
        break;
    case ShowLabel:
        shown = m_pLabel;
        break;
    default:
        return;
    }
    for (QWidget* part :
        { static_cast<QWidget*>(m_pRadioButton), static_cast<QWidget*>(m_pLineEdit), static_cast<QWidget*>(m_pLabel) })
        part->setVisible(part == shown);
    shown->setMinimumWidth(width() - 10);
}

void RadioEditComb::SetText(const QString& text)
{
    if (text == m_strText)
        return;
    m_strText = text;
    // Only a line that differs is rewritten: setting a line's text moves its
    // cursor to the end, which must not happen while the user types in it.
    if (m_pLineEdit->text() != text)
        m_pLineEdit->setText(text);
    m_pLabel->SetText(text);
    m_pRadioButton->setText(text);
}

QString RadioEditComb::GetText() const
{
    return m_strText;
}

void RadioEditComb::SetId(int id)
{
    m_nId = id;
}

void RadioEditComb::SetSelected(bool selected, bool rename)
{
    m_bSelected = selected;
    m_pRadioButton->setChecked(selected);
    if (!rename)
        return;
    setObjectName(selected ? QStringLiteral("SelectRadioEditComb") : QStringLiteral("RadioEditComb"));
    // The parts too: rules for them may be keyed on the frame's name.
    ShareTools::reloadStyle() << this << m_pRadioButton << m_pLineEdit << m_pLabel;
}

bool RadioEditComb::IsSelected() const
{
    return m_bSelected;
}

void RadioEditComb::ShowTooltip(const QString& text)
{
    ToolTip::ShowTextBelow(m_pLineEdit, text);
}

void RadioEditComb::SetFocus()
{
    switch (m_eShowOption) {
    case ShowRadio:
        m_pRadioButton->setFocus(Qt::OtherFocusReason);
        break;
    case ShowEdit:
        m_pLineEdit->setFocus(Qt::OtherFocusReason);
        break;
    case ShowLabel:
        m_pLabel->setFocus(Qt::OtherFocusReason);
        break;
    default:
        break;
    }
}

void RadioEditComb::SetValidator(const QValidator* validator)
{
    m_pLineEdit->setValidator(validator);
}

const QValidator* RadioEditComb::Validator() const
{
    return m_pLineEdit->validator();
}

bool RadioEditComb::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* lineEdit = qobject_cast<QLineEdit*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (lineEdit && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select)) {
            SetText(lineEdit->text());
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void RadioEditComb::OnSetSelected()
{
    if (sender() == m_pRadioButton)
        m_pRadioButton->setChecked(true);
    emit SignalSelected(m_nId);
}

void RadioEditComb::OnSetText(const QString& strText)
{
    SetText(strText);
}

} // namespace kivui
