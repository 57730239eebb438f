#ifndef NM_STOVIX_WARNINGDIALOG_H
#define NM_STOVIX_WARNINGDIALOG_H

#include <QDialog>
#include <QPoint>

#include <memory>

namespace Ui {
class WarningDialog;
}

namespace NM_Stovix {

// A frameless popup with a close button, a 32 x 32 picture (ok, info or
// error) and a wrapping text. A timer started on it closes it at its first
// tick. The style sheets select it as NM_Stovix--WarningDialog.
class WarningDialog : public QDialog
{
    Q_OBJECT

public:
    enum PictureType { Ok = 0, Info = 1, Error = 2 };

    WarningDialog();
    WarningDialog(PictureType type, const QString& text);
    ~WarningDialog() override;

    // Shows `text`; types Ok to Error also show their picture, any other
    // type leaves the picture as it was.
    void setText(PictureType type, const QString& text);

    // Runs a popup of `text` modally with its top-left corner at `position`.
    static void showWarningDialog(const QPoint& position, PictureType type, const QString& text);
    // The same, 310 x 160 for longer texts.
    static void showBigWarningDialog(const QPoint& position, PictureType type, const QString& text);

    // The picture resource of a type; empty for an unknown type.
    static QString picturePath(PictureType type);

signals:
    void signalWarnClose();

protected:
    void timerEvent(QTimerEvent* event) override;

private slots:
    void onBtnClose();

private:
    void setUp();

    const std::unique_ptr<Ui::WarningDialog> m_ui;
};

} // namespace NM_Stovix

#endif // NM_STOVIX_WARNINGDIALOG_H
