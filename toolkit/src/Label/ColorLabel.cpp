/*
 * Shows a colour swatch: the three stored components go into a style sheet as the fill and as an
 * inverse border, and a click opens a colour dialog whose accepted choice replaces them. A colour
 * change shows only once SetLabelColor rewrites the style sheet.
 */
#include "Label/ColorLabel.h"

#include <QColorDialog>
#include <QPointer>

namespace kivui {

ColorLabel::ColorLabel(QWidget* parent)
    : Label(parent)
{
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    connect(this, &Label::SignalMouseClicked, this, &ColorLabel::OnLabelClicked);
    SetLabelColor();
}

ColorLabel::~ColorLabel() = default;

void ColorLabel::SetColor(int red, int green, int blue)
{
    m_red = red;
    m_green = green;
    m_blue = blue;
    SetLabelColor();
}

void ColorLabel::GetColor(int& red, int& green, int& blue) const
{
    red = m_red;
    green = m_green;
    blue = m_blue;
}

void ColorLabel::SetLabelColor()
{
    // Each border component is 255 minus the fill's, e.g. a fill of (200,30,0) gets a border of
    // (55,225,255).
    setStyleSheet(QStringLiteral("background-color:rgb(%1,%2,%3);border-width:1px;border-style: solid;"
                                 "border-color: rgb(%4,%5,%6);")
                      .arg(m_red)
                      .arg(m_green)
                      .arg(m_blue)
                      .arg(255 - m_red)
                      .arg(255 - m_green)
                      .arg(255 - m_blue));
}

void ColorLabel::OnLabelClicked()
{
    // A disabled swatch ignores clicks.
    if (!isEnabled())
        return;
    if (!m_colorDialog)
        m_colorDialog.reset(new QColorDialog);
    // The dialog starts from the stored colour, fully opaque.
    m_colorDialog->setCurrentColor(QColor(m_red, m_green, m_blue, 255));
    // The modal run turns the event loop: the label may be gone afterwards.
    const QPointer<ColorLabel> self(this);
    if (m_colorDialog->exec() != QDialog::Accepted || !self)
        return;
    const QColor chosen = m_colorDialog->currentColor();
    m_red = chosen.red();
    m_green = chosen.green();
    m_blue = chosen.blue();
    SetLabelColor();
}

} // namespace kivui
