#ifndef KIVUI_TITLELABEL_H
#define KIVUI_TITLELABEL_H

#include "Core/LumoraGlobal.h"

#include <QLabel>
#include <QString>

namespace kivui {

// A title label that centres its title (or its picture) on its parent widget
// rather than on itself, so the title sits in the middle of a bar whatever
// stands beside the label. When centring on the parent would cross one of the
// label's edges, the title is aligned to that edge instead; a title wider
// than the label is cut at its end, on a whole character, with an ellipsis.
// The whole title is the label's tool tip, and its size hint asks for the
// whole title. QLabel's own text is never painted.
class LUMORA_EXPORT TitleLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TitleLabel(QWidget* parent = nullptr);
    ~TitleLabel() override;

    void SetTitleText(const QString& text);
    QString GetTitleText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_titleText;
};

} // namespace kivui

#endif // KIVUI_TITLELABEL_H
