#ifndef KIVUI_TITLEWIDGET_H
#define KIVUI_TITLEWIDGET_H

#include "Core/LumoraGlobal.h"
#include "Title/FancyTitle.h"

#include <QPixmap>
#include <QString>

class QLabel;
class QLayout;

namespace kivui {

class HBoxLayout;
class TitleLabel;

// A plain draggable title: an optional icon, then a title centred on the bar
// (kivui::TitleLabel); further widgets and layouts can be appended to its row.
class LUMORA_EXPORT TitleWidget : public FancyTitle
{
    Q_OBJECT

public:
    explicit TitleWidget(QWidget* parent = nullptr);
    ~TitleWidget() override;

    void SetTitle(const QString& title);
    QString GetTitle() const;
    // Shown in place of the title text.
    void SetTitlePixmap(const QPixmap& pixmap);
    void SetTitlePixmapAlignment(Qt::Alignment alignment);
    // A null picture hides the icon.
    void SetTitleIcon(const QPixmap& pixmap);

    // The row takes the widget or layout.
    void AddWidget(QWidget* widget);
    void AddLayout(QLayout* layout);
    void SetLayoutContentsMargins(int left, int top, int right, int bottom);
    void SetLayoutSpacing(int spacing);

private:
    QLabel* m_iconLabel;
    TitleLabel* m_titleLabel;
    HBoxLayout* m_layout;
};

} // namespace kivui

#endif // KIVUI_TITLEWIDGET_H
