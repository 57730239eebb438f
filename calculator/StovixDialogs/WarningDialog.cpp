/*
 * Shows a frameless popup built from its designer form. Both constructors run the same setup, and
 * the second also fills in the text and picture; both then make the background translucent. The
 * static helpers build the popup on the stack, move it and run it modally, so it is destroyed when
 * exec returns. Only the close button emits signalWarnClose; a timer closes the popup without it.
 */
#include "StovixDialogs/WarningDialog.h"

#include "ui_WarningDialog.h"

#include <QPixmap>

namespace NM_Stovix {

WarningDialog::WarningDialog()
    : m_ui(std::make_unique<Ui::WarningDialog>())
{
    setUp();
    setAttribute(Qt::WA_TranslucentBackground);
}

WarningDialog::WarningDialog(PictureType type, const QString& text)
    : m_ui(std::make_unique<Ui::WarningDialog>())
{
    setUp();
    setText(type, text);
    setAttribute(Qt::WA_TranslucentBackground);
}

WarningDialog::~WarningDialog() = default;

void WarningDialog::setUp()
{
    m_ui->setupUi(this);
    // Replacing the window flags drops the system frame and title bar, so the form's own close
    // button is the way out.
    setWindowFlags(Qt::FramelessWindowHint);
    connect(m_ui->m_btnClose, &QPushButton::clicked, this, &WarningDialog::onBtnClose);
    resize(310, 120);
}

QString WarningDialog::picturePath(PictureType type)
{
    switch (type) {
    case Ok:
        return QStringLiteral(":/CommonSkin/Harlow/Images/Harlow/TipDialog/icon_alert_ok_large.png");
    case Info:
        return QStringLiteral(":/CommonSkin/Harlow/Images/Harlow/TipDialog/icon_alert_info_large.png");
    case Error:
        return QStringLiteral(":/CommonSkin/Harlow/Images/Harlow/TipDialog/icon_alert_error_large.png");
    }
    return QString();
}

void WarningDialog::setText(PictureType type, const QString& text)
{
    m_ui->m_labelWarnText->setText(text);
    const QString path = picturePath(type);
    // Scaled to 32 x 32 whatever the source's proportions, with fast, unsmoothed scaling.
    if (!path.isEmpty())
        m_ui->m_labelWarnPicture->setPixmap(
            QPixmap(path).scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void WarningDialog::showWarningDialog(const QPoint& position, PictureType type, const QString& text)
{
    WarningDialog dialog(type, text);
    dialog.move(position);
    dialog.exec();
}

void WarningDialog::showBigWarningDialog(const QPoint& position, PictureType type, const QString& text)
{
    WarningDialog dialog(type, text);
    dialog.resize(310, 160);
    dialog.move(position);
    dialog.exec();
}

// Any timer started on the popup closes it; the timer's id is not checked.
void WarningDialog::timerEvent(QTimerEvent* /*event*/)
{
    close();
}

void WarningDialog::onBtnClose()
{
    close();
    emit signalWarnClose();
}

} // namespace NM_Stovix
