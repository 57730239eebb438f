#ifndef KIVUI_PASSWORDSTRENGTRHWIDGET_H
#define KIVUI_PASSWORDSTRENGTRHWIDGET_H

#include "Core/LumoraGlobal.h"
#include "Widgets/Widget.h"

#include <QColor>

namespace kivui {

// A thin bar of three equal segments showing a password strength that the
// caller computed. Weak lights the first segment, medium two, strong all
// three, each lit segment in the colour of the level reached, or with
// GradedColors in its own level's colour. Setters store and signal (also for
// an unchanged value) but do not repaint: the caller updates the widget.
class LUMORA_EXPORT PasswordStrengtrhWidget : public Widget
{
    Q_OBJECT
    Q_PROPERTY(QColor lowLevelColor READ lowLevelColor WRITE setLowLevelColor NOTIFY lowLevelColorChanged)
    Q_PROPERTY(QColor weakColor READ weakColor WRITE setWeakColor NOTIFY weakColorChanged)
    Q_PROPERTY(QColor mediumColor READ mediumColor WRITE setMediumColor NOTIFY mediumColorChanged)
    Q_PROPERTY(QColor strongColor READ strongColor WRITE setStrongColor NOTIFY strongColorChanged)
    Q_PROPERTY(PasswordStrength passwordStrength READ passwordStrength WRITE setPasswordStrength NOTIFY
            passwordStrengthChanged)
    Q_PROPERTY(DisplayMode displayMode READ displayMode WRITE setDisplayMode NOTIFY displayModeChanged)

public:
    // Other values light nothing, unless MaskStrength keeps only the bits of
    // Weak (0x111 then reads as weak, 0x11 as medium, 0x101 as strong).
    enum PasswordStrength {
        Medium = 0x10,
        Strong = 0x100,
        Weak = 0x110,
        Unrated = 0x111,
    };
    Q_ENUM(PasswordStrength)

    // Bit flags.
    enum DisplayMode {
        MaskStrength = 0x1,
        GradedColors = 0x100,
        PlainColors = 0x1000,
    };
    Q_ENUM(DisplayMode)

    // Transparent background, red, yellow and green, Unrated, PlainColors.
    explicit PasswordStrengtrhWidget(QWidget* parent = nullptr);
    PasswordStrengtrhWidget(const QColor& lowLevelColor, const QColor& weakColor, const QColor& mediumColor,
        const QColor& strongColor, PasswordStrength strength, DisplayMode displayMode, QWidget* parent = nullptr);
    ~PasswordStrengtrhWidget() override;

    QColor lowLevelColor() const;
    QColor weakColor() const;
    QColor mediumColor() const;
    QColor strongColor() const;
    PasswordStrength passwordStrength() const;
    DisplayMode displayMode() const;

signals:
    void lowLevelColorChanged(QColor color);
    void weakColorChanged(QColor color);
    void mediumColorChanged(QColor color);
    void strongColorChanged(QColor color);
    void passwordStrengthChanged(kivui::PasswordStrengtrhWidget::PasswordStrength strength);
    void displayModeChanged(kivui::PasswordStrengtrhWidget::DisplayMode strength);

public slots:
    void setLowLevelColor(QColor color);
    void setWeakColor(QColor color);
    void setMediumColor(QColor color);
    void setStrongColor(QColor color);
    void setPasswordStrength(kivui::PasswordStrengtrhWidget::PasswordStrength strength);
    void setDisplayMode(kivui::PasswordStrengtrhWidget::DisplayMode displayModeValue);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QColor m_lowLevelColor;
    QColor m_weakColor;
    QColor m_mediumColor;
    QColor m_strongColor;
    PasswordStrength m_strength;
    DisplayMode m_displayMode;
};

} // namespace kivui

#endif // KIVUI_PASSWORDSTRENGTRHWIDGET_H
